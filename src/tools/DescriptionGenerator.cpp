/*
 * Holds a title and its generated description as QML properties. generate() applies the static
 * keyword rules to the stored title, and both it and the title setter emit their signal only when
 * the value really changes.
 */
#include "tools/DescriptionGenerator.h"

#include <array>

DescriptionGenerator::DescriptionGenerator(QObject *parent) : QObject(parent) {}

void DescriptionGenerator::setInputTitle(const QString &title)
{
    if (title == m_inputTitle)
        return;
    m_inputTitle = title;
    emit inputTitleChanged();
}

void DescriptionGenerator::generate()
{
    const QString next = description(m_inputTitle);
    if (next == m_generated)
        return;
    m_generated = next;
    emit generatedChanged();
}

QString DescriptionGenerator::description(const QString &title)
{
    struct Rule
    {
        const char16_t *keyword;
        const char16_t *description;
    };
    // Order matters: the loop returns at the first match, so a title holding both "review" and
    // "vlog" gets the review sentence.
    static constexpr std::array<Rule, 3> rules{{
        {u"how to", u"A helpful tutorial guiding you step-by-step."},
        {u"review", u"An insightful review sharing personal opinions and ratings."},
        {u"vlog", u"A day-in-the-life vlog capturing personal moments and experiences."},
    }};
    // QString::toLower uses the full Unicode mappings and ignores the locale, so a Turkish "I" stays "i".
    const QString lowered = title.toLower();
    for (const Rule &rule : rules) {
        // contains is case-sensitive here, so matching relies on every keyword being lowercase.
        if (lowered.contains(QStringView(rule.keyword)))
            return QString::fromUtf16(rule.description);
    }
    return QStringLiteral("A popular YouTube video you might enjoy watching.");
}
