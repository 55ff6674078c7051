#pragma once

#include <QByteArray>

// Sets an environment variable (a setting's override) while the object lives, then puts back what was there.
class SettingOverride final
{
public:
    SettingOverride(const char *name, const QByteArray &value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~SettingOverride()
    {
        if (m_wasSet)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }
    SettingOverride(const SettingOverride &) = delete;
    SettingOverride &operator=(const SettingOverride &) = delete;

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_previous;
};
