#pragma once

#include <QObject>

// A field of a screen's state, as a property: a getter, a setter that returns early when nothing
// changes and emits once, its change signal and its member `m_<name>`, which the declaration's
// initialiser follows:
//     KAVIREL_STATE_PROPERTY(bool, isLoading, setIsLoading){true};
#define KAVIREL_STATE_PROPERTY(Type, name, setter)                                                 \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                              \
public:                                                                                            \
    [[nodiscard]] const Type &name() const { return m_##name; }                                    \
    void setter(const Type &value)                                                                 \
    {                                                                                              \
        if (m_##name == value)                                                                     \
            return;                                                                                \
        m_##name = value;                                                                          \
        emit name##Changed();                                                                      \
    }                                                                                              \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
private:                                                                                           \
    Type m_##name
