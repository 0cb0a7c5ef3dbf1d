// Time from process start to the first frame of the login screen of the real Kavirel
// executable, beside a minimal Qt Quick window started the same way: offscreen, in a fresh
// home folder (no stored key), with no session bus (no secret store), a launch trace file
// watched for the step. Usage: bench_startup [runs]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

struct Program
{
    const char *name;
    QString path;
    QString step;
};

bool traceHolds(const QString &path, const QString &step)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) &&
           QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')).contains(step);
}

// Milliseconds from the start of the process to the step, none when it never came.
std::optional<double> timeToStep(const Program &program)
{
    QTemporaryDir home;
    const QString trace = home.filePath(QStringLiteral("trace.txt"));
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
    environment.insert(QStringLiteral("KAVIREL_SERVICE_BASE_ADDRESS"),
                       QStringLiteral("http://127.0.0.1:9"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    QElapsedTimer clock;
    clock.start();
    process.start(program.path, {});
    std::optional<double> elapsed;
    while (clock.elapsed() < 30000 && process.state() != QProcess::NotRunning) {
        if (traceHolds(trace, program.step)) {
            elapsed = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::usleep(250);
    }
    process.kill();
    process.waitForFinished();
    return elapsed;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    const Program kavirel{"Kavirel login screen", QStringLiteral(KAVIREL_EXECUTABLE),
                          QStringLiteral("login first frame")};
    const Program minimal{"minimal Qt Quick window", QStringLiteral(MINIMAL_WINDOW_EXECUTABLE),
                          QStringLiteral("first frame")};

    QList<double> kavirelTimes;
    QList<double> minimalTimes;
    // Alternate the two, so that both meet the same state of the machine's caches.
    timeToStep(kavirel);
    timeToStep(minimal);
    for (int run = 0; run < runs; ++run) {
        for (auto [program, times] :
             {std::pair{&kavirel, &kavirelTimes}, std::pair{&minimal, &minimalTimes}}) {
            const std::optional<double> time = timeToStep(*program);
            if (!time) {
                std::fprintf(stderr, "%s: no first frame within 30 s\n", program->name);
                return 1;
            }
            times->append(*time);
        }
    }
    const double kavirelMedian = median(kavirelTimes);
    const double minimalMedian = median(minimalTimes);
    std::printf("process start to first frame, median of %d runs (offscreen):\n", runs);
    std::printf("  %-26s %8.1f ms (min %.1f)\n", kavirel.name, kavirelMedian,
                *std::min_element(kavirelTimes.begin(), kavirelTimes.end()));
    std::printf("  %-26s %8.1f ms (min %.1f)\n", minimal.name, minimalMedian,
                *std::min_element(minimalTimes.begin(), minimalTimes.end()));
    std::printf("  ratio                      %8.2f\n", kavirelMedian / minimalMedian);
    return 0;
}
