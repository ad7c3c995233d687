#include "caption_word_order.h"

#include "l10n/app_localizations.h"

#include <QStringList>

namespace CaptionWordOrder {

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
    return headFirst.contains(languageCode) ? head + QLatin1Char(' ') + qualifier : qualifier + QLatin1Char(' ') + head;
}

} // namespace CaptionWordOrder
