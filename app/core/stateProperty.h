#pragma once

#include <QObject>

// One line per property of a screen's state: the Q_PROPERTY, a [[nodiscard]] getter, a setter
// that returns early when nothing changes and emits once, the change signal and the member
// (value-initialised: false, 0 or empty). Place them right after Q_OBJECT; the declarations that
// follow each one are public.
//
//   KAVIREL_PROPERTY(QString, controllerCourriel, setControllerCourriel)
//       QML reads and writes it; so does C++.
//   KAVIREL_READONLY_PROPERTY(bool, isLoading, setIsLoading)
//       QML reads it; only the state (and the states derived from it) sets it.

#define KAVIREL_PROPERTY_MEMBERS(Type, name)                                                       \
public:                                                                                            \
    [[nodiscard]] const Type &name() const                                                         \
    {                                                                                              \
        return m_##name;                                                                           \
    }                                                                                              \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
private:                                                                                           \
    Type m_##name{};

#define KAVIREL_PROPERTY_SETTER(Type, name, setter)                                                \
    void setter(const Type &value)                                                                 \
    {                                                                                              \
        if (m_##name == value)                                                                     \
            return;                                                                                \
        m_##name = value;                                                                          \
        emit name##Changed();                                                                      \
    }

#define KAVIREL_PROPERTY(Type, name, setter)                                                       \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                              \
    KAVIREL_PROPERTY_MEMBERS(Type, name)                                                           \
                                                                                                   \
public:                                                                                            \
    KAVIREL_PROPERTY_SETTER(Type, name, setter)

#define KAVIREL_READONLY_PROPERTY(Type, name, setter)                                              \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed)                                           \
    KAVIREL_PROPERTY_MEMBERS(Type, name)                                                           \
                                                                                                   \
protected:                                                                                         \
    KAVIREL_PROPERTY_SETTER(Type, name, setter)                                                    \
                                                                                                   \
public:
