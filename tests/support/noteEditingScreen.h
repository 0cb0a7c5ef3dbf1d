#pragma once

#include <ui/appContext.h>
#include <ui/editingScreen.h>

// The smallest editing screen: one note, saved to a test endpoint of the stand-in service. Its
// form check can be made to fail, and it counts how often the base asked it to save.
class NoteEditingScreen : public EditingScreen
{
    Q_OBJECT
public:
    inline static const QString endpoint = QStringLiteral("saveNote.php");
    inline static const QString license = QStringLiteral("cle-essai");

    NoteEditingScreen(AppContext &context, Options options)
        : EditingScreen(context.ui(), std::move(options)), m_context(context)
    {
    }

    [[nodiscard]] const QString &note() const { return m_note; }
    Q_INVOKABLE void setNote(const QString &note)
    {
        m_note = note;
        setIsModified(true);
    }

    // When set, the form check fails and nothing is sent.
    bool checkFails = false;
    int saveCalls = 0;

protected:
    void save() override
    {
        ++saveCalls;
        if (checkFails)
            return;
        sendSave(m_context.webService(), endpoint, license, {{QStringLiteral("note"), m_note}});
    }

private:
    AppContext &m_context;
    QString m_note;
};
