#pragma once

#include "pageResultText.h"
#include "seededSalon.h"
#include "testBackend.h"

#include <salonService.h>
#include <ui/navigator.h>
#include <ui/uiServices.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>
#include <memory>
#include <optional>

// One screen's state pushed on the navigator against the stand-in service on loopback, with the
// result it closed with, and ways to script the service and answer the screen's dialogs in the
// server's and the user's place.
// How a scripted answer goes out. Held: it waits for releaseHeld(), so that the test can look at
// the screen while the answer is on its way.
enum class Delivery { AtOnce, Held };

template <class State> struct OpenedScreen
{
    TestBackend backend;
    QPointer<State> screen;
    bool closed = false;
    std::optional<QString> result;

    explicit OpenedScreen(AppSettings settings = {}) : backend(std::move(settings)) {}

    [[nodiscard]] AppContext &context() { return *backend.context; }
    [[nodiscard]] UiServices &ui() { return context().ui(); }

    // Pushes the screen under its own view.
    void open(State *state, const QString &locale = {})
    {
        ui().navigator()->push(State::view, state, locale, whenClosed(state));
    }

    // Takes the state as the opened screen, forgetting an earlier closing, and gives what records
    // its own, for a screen pushed some other way; the record goes with `owner` (the services by
    // default) as a screen's result goes with the screen that waits for it.
    [[nodiscard]] PageEntry::ResultHandler whenClosed(State *state, QObject *owner = nullptr)
    {
        screen = state;
        closed = false;
        result.reset();
        return {owner ? owner : &ui(), [this](std::optional<PageResult> closedWith) {
                    closed = true;
                    result = resultText(closedWith);
                }};
    }

    void script(const QString &endpoint, QByteArray body, int status = 200,
                Delivery delivery = Delivery::AtOnce)
    {
        DevService::ScriptedAnswer answer;
        answer.body = std::move(body);
        answer.status = status;
        answer.held = delivery == Delivery::Held;
        backend.server.script(endpoint, answer);
    }
    [[nodiscard]] bool releaseHeld(qsizetype count = 1)
    {
        return releaseHeldAnswers(backend.server, count);
    }

    [[nodiscard]] QList<DevService::RecordedRequest> requestsTo(const QString &endpoint) const
    {
        return backend.requestsTo(endpoint);
    }
    // The fields of every request to an endpoint, "license" first, in the order sent.
    [[nodiscard]] QList<DevService::FormFields> sent(const QString &endpoint) const
    {
        QList<DevService::FormFields> found;
        for (const DevService::RecordedRequest &request : requestsTo(endpoint))
            found.append(request.fields);
        return found;
    }
    // The forms posted to an endpoint, in order, without "license".
    [[nodiscard]] QList<DevService::FormFields> formsTo(const QString &endpoint) const
    {
        QList<DevService::FormFields> forms;
        for (const DevService::FormFields &fields : sent(endpoint))
            forms.append(fields.mid(1));
        return forms;
    }
    [[nodiscard]] qsizetype countOf(const QString &endpoint) const
    {
        return requestsTo(endpoint).size();
    }

    // Sends a probe and waits until it is back: an answer the service sent before (one asked
    // earlier, or released before) has then been handled too. That is how a test sees that an
    // answer changed nothing.
    [[nodiscard]] bool probeReturns()
    {
        const QString probe = QStringLiteral("probe.php");
        script(probe, "[]");
        auto returned = std::make_shared<bool>(false);
        context().webService().postText(probe, QString(), {}, StatusRule::Any, &ui(),
                                        [returned](const TextResult &) { *returned = true; });
        return TestWaits::waitFor([returned] { return *returned; });
    }

    // Chooses a button of the open dialog by its text.
    [[nodiscard]] bool choose(const QString &button)
    {
        DialogRequest *dialog = ui().dialog();
        if (!dialog || !dialog->buttons().contains(button))
            return false;
        dialog->choose(static_cast<int>(dialog->buttons().indexOf(button)));
        return true;
    }
};

// A screen opened against the seeded salon, which the stand-in serves. The salon comes first so
// that it outlives the server answering from it.
template <class State> struct SalonScreen : SeededSalon, OpenedScreen<State>
{
    explicit SalonScreen(QDate today) : SeededSalon(today)
    {
        this->backend.server.setSalon(&service);
    }

    // Every request carries the administrator's key first.
    [[nodiscard]] bool allCarryTheKey() const
    {
        for (const DevService::RecordedRequest &request : this->backend.server.requests()) {
            if (request.fields.isEmpty() ||
                request.fields.first() != std::pair(QStringLiteral("license"), key))
                return false;
        }
        return true;
    }
};
