#include "caption_word_order.h"

#include "l10n/app_localizations.h"

#include <QStringList>

#include <algorithm>

namespace CaptionWordOrder {

namespace {

const QString &arabicArticle()
{
    static const QString article = QStringLiteral("\u0627\u0644");
    return article;
}

// A qualifier that makes the pair a possessive one: a definite noun ("المبيعات", or a chain that
// ends in one, "كمية المخزون") or a name in another script ("AM"). An Arabic word without the
// article ("عام") describes the head instead, and the head keeps its article.
bool makesConstruct(const QString &qualifier)
{
    const QString last = qualifier.section(QLatin1Char(' '), -1);
    if (last.startsWith(arabicArticle()))
        return true;
    return std::none_of(qualifier.cbegin(), qualifier.cend(),
                        [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

// The Arabic head in the construct form, without its article ("المستخدم" gives "مستخدم"); a head
// of several words, or one too short to be more than the article, stays as it is.
QString constructForm(const QString &head)
{
    const QString &article = arabicArticle();
    if (head.contains(QLatin1Char(' ')) || !head.startsWith(article) || head.size() < article.size() + 2)
        return head;
    return head.mid(article.size());
}

} // namespace

QString join(const QString &qualifier, const QString &head)
{
    return join(qualifier, head, AppLocalizations::currentLanguageCode());
}

QString join(const QString &qualifier, const QString &head, const QString &languageCode)
{
    static const QStringList headFirst{QStringLiteral("ar"), QStringLiteral("es"), QStringLiteral("fr"),
                                       QStringLiteral("pt"), QStringLiteral("sw")};
    if (qualifier.isEmpty())
        return head;
    if (head.isEmpty())
        return qualifier;
    if (!headFirst.contains(languageCode))
        return qualifier + QLatin1Char(' ') + head;
    const bool construct = languageCode == QLatin1String("ar") && makesConstruct(qualifier);
    const QString shownHead = construct ? constructForm(head) : head;
    return shownHead + QLatin1Char(' ') + qualifier;
}

QString rowNumber(int position)
{
    return rowNumber(position, AppLocalizations::currentLanguageCode());
}

QString rowNumber(int position, const QString &languageCode)
{
    const QString number = QString::number(position) + QLatin1Char('.');
    if (AppLocalizations::shownTextDirectionFor(languageCode) != Qt::RightToLeft)
        return number;
    // Left-to-right marks on both sides make the digits strong and the stop follow them.
    static const QChar mark(0x200E);
    return mark + number + mark;
}

QString required(const QString &label)
{
    return required(label, AppLocalizations::currentLanguageCode());
}

QString required(const QString &label, const QString &languageCode)
{
    const QString marked = label + QLatin1Char('*');
    if (AppLocalizations::shownTextDirectionFor(languageCode) != Qt::RightToLeft)
        return marked;
    // A right-to-left mark first makes the whole label read right to left, whatever its first word.
    static const QChar mark(0x200F);
    return mark + marked;
}

} // namespace CaptionWordOrder
