// Time from process start to the first frame of the login screen of the real Kavirel
// executable, side by side with two yardsticks started the same way: a bare Qt Quick window,
// and a Material window in the salon's colours holding two text fields and a button. All run
// offscreen, in a fresh home folder (no stored key), with no session bus (no secret store).
// Each program writes its launch milestones with a shared monotonic clock; the benchmark tells
// from them where the login's time goes. Usage: bench_startup [runs | --quick]
#include "benchRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>

namespace {

using Milestones = std::map<QString, double>;

struct Program
{
    const char *name;
    QString path;
    QStringList arguments;
    QString step;
    QList<double> times;
    QList<Milestones> milestones;
};

qint64 monotonicNow()
{
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Milliseconds from the process start to each milestone the program wrote.
Milestones readMilestones(const QString &path, qint64 start)
{
    Milestones found;
    for (const QString &line : readLines(path)) {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        found.emplace(line.mid(blank + 1), double(line.left(blank).toLongLong() - start) / 1e6);
    }
    return found;
}

// Starts the program once and keeps the time from the start of the process to its step, with
// its milestones; false when the step never came.
bool timeOneRun(Program &program)
{
    QTemporaryDir home;
    const QString trace = home.filePath(QStringLiteral("trace.txt"));
    const QString times = home.filePath(QStringLiteral("times.txt"));
    QDir(home.path()).mkdir(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"),
                       home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KAVIREL_LAUNCH_TRACE"), trace);
    environment.insert(QStringLiteral("KAVIREL_LAUNCH_TIMES"), times);
    environment.insert(QStringLiteral("KAVIREL_SERVICE_BASE_ADDRESS"),
                       QStringLiteral("http://127.0.0.1:9"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    QElapsedTimer clock;
    const qint64 start = monotonicNow();
    clock.start();
    process.start(program.path, program.arguments);
    std::optional<double> elapsed;
    while (clock.elapsed() < 30000 && process.state() != QProcess::NotRunning) {
        if (readLines(trace).contains(program.step)) {
            elapsed = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::usleep(250);
    }
    // Milestones off the critical path (the secret store's answer) may come a little later.
    QThread::msleep(50);
    process.kill();
    process.waitForFinished();
    if (!elapsed)
        return false;
    program.times.append(*elapsed);
    program.milestones.append(readMilestones(times, start));
    return true;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median time from one milestone to another over the runs where both came. `from` may name
// several milestones ("a|b"): the span then starts at the latest of them, so that work done in
// parallel counts only for the part that still kept the next step waiting.
std::optional<double> spanOf(const Program &program, const QString &from, const QString &to)
{
    QList<double> spans;
    for (const Milestones &run : program.milestones) {
        double begin = 0;
        for (const QString &name : from.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            begin = std::max(begin, run.contains(name) ? run.at(name) : -1e9);
        if (begin < 0 || !run.contains(to))
            continue;
        spans.append(std::max(0.0, run.at(to) - begin));
    }
    if (spans.isEmpty())
        return std::nullopt;
    return median(spans);
}

struct Phase
{
    const char *label;
    // The milestones of the application, then those of the two yardsticks ("" for none).
    const char *from;
    const char *to;
    const char *yardstickFrom;
    const char *yardstickTo;
};

// The steps of a start, in the order the application goes through them.
const Phase phases[] = {
    {"process start to main (linking)", "", "main", "", "main"},
    {"Qt application", "main", "application created", "main", "application created"},
    {"device plugins, secret store asked", "application created", "engine start", "", ""},
    {"loading the App library", "engine start", "app library loaded", "", ""},
    {"services", "app library loaded", "services created", "", ""},
    {"QML engine", "services created", "QML engine created", "", ""},
    {"translations", "QML engine created", "translations installed", "", ""},
    {"style and shell (yardsticks: + engine)", "translations installed", "shell loaded",
     "application created", "window loaded"},
    {"module and welcome page", "shell loaded", "welcome page shown", "", ""},
    {"waiting for the secret store", "welcome page shown", "secret store answered", "", ""},
    {"login page", "welcome page shown|secret store answered", "login page shown", "", ""},
    {"first frame", "login page shown", "login first frame", "window loaded", "first frame"},
};

void printSpan(const std::optional<double> &span)
{
    if (span)
        std::printf(" %9.1f", *span);
    else
        std::printf(" %9s", "-");
}

// Decoding the welcome picture, measured here: at its full size and at the size it is shown in
// a 480x900 window, which it covers.
void printPictureDecoding()
{
    const QString path = QStringLiteral(KAVIREL_WELCOME_PICTURE);
    for (const auto &[label, scaled] : {std::pair{"full size", false}, {"as shown", true}}) {
        QList<double> durations;
        QSize size;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer clock;
            clock.start();
            QImageReader reader(path);
            if (scaled)
                reader.setScaledSize(
                    reader.size().scaled(480, 900, Qt::KeepAspectRatioByExpanding));
            const QImage picture = reader.read();
            durations.append(double(clock.nsecsElapsed()) / 1e6);
            size = picture.size();
        }
        std::printf("  welcome picture decoded, %-9s %4dx%-4d %7.1f ms\n", label, size.width(),
                    size.height(), median(durations));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const BenchRun benchRun(argc, argv);
    QCoreApplication application(argc, argv);
    const int runs = benchRun.rounds(argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10);
    Program kavirel{"Kavirel login screen",
                    QStringLiteral(KAVIREL_EXECUTABLE),
                    {},
                    QStringLiteral("login first frame"),
                    {},
                    {}};
    Program material{"Material yardstick",
                     QStringLiteral(MINIMAL_WINDOW_EXECUTABLE),
                     {QStringLiteral("material")},
                     QStringLiteral("first frame"),
                     {},
                     {}};
    Program bare{"bare Qt Quick window",
                 QStringLiteral(MINIMAL_WINDOW_EXECUTABLE),
                 {},
                 QStringLiteral("first frame"),
                 {},
                 {}};
    Program *const programs[] = {&kavirel, &material, &bare};

    // One run each to warm the machine's caches, not counted (a quick run's time counts for
    // nothing anyway); then the three in turn, so that all meet the same state of the machine.
    for (Program *program : programs) {
        Program warmUp = *program;
        if (!benchRun.quick())
            timeOneRun(warmUp);
    }
    for (int run = 0; run < runs; ++run) {
        for (Program *program : programs) {
            if (!timeOneRun(*program))
                cannotMeasure(QStringLiteral("%1: its first frame (\"%2\" in the launch trace) "
                                             "did not come within 30 s")
                                  .arg(QString::fromLatin1(program->name), program->step));
        }
    }

    std::printf("process start to first frame, median of %d runs (offscreen, no stored key, no "
                "secret store):\n",
                runs);
    for (const Program *program : programs)
        std::printf("  %-30s %8.1f ms (min %.1f, worst %.1f)\n", program->name,
                    median(program->times),
                    *std::min_element(program->times.begin(), program->times.end()),
                    *std::max_element(program->times.begin(), program->times.end()));
    const double login = median(kavirel.times);
    std::printf("  ratio to the bare window       %8.2f\n", login / median(bare.times));
    std::printf("  ratio to the Material yardstick %7.2f (target 1.30)\n",
                login / median(material.times));

    std::printf("\nwhere the time goes, median ms per step:\n");
    std::printf("  %-40s %9s %9s %9s\n", "", "Kavirel", "Material", "bare");
    for (const Phase &phase : phases) {
        std::printf("  %-40s", phase.label);
        printSpan(spanOf(kavirel, QString::fromLatin1(phase.from), QString::fromLatin1(phase.to)));
        for (const Program *yardstick : {&material, &bare}) {
            if (*phase.yardstickTo)
                printSpan(spanOf(*yardstick, QString::fromLatin1(phase.yardstickFrom),
                                 QString::fromLatin1(phase.yardstickTo)));
            else
                std::printf(" %9s", "");
        }
        std::printf("\n");
    }
    std::printf("\noff the login's critical path:\n");
    std::printf("  secret store read, asked to answered       %7.1f ms\n",
                spanOf(kavirel, QStringLiteral("secret store asked"),
                       QStringLiteral("secret store answered"))
                    .value_or(0));
    printPictureDecoding();
    return 0;
}
