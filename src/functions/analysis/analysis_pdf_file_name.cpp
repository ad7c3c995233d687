#include "analysis_pdf_file_name.h"

namespace AnalysisPdfFileName {

namespace {
constexpr qsizetype kAnalysisPdfNameLimit = 150;
}

QString optionLabel(AnalysisGraphDataOptionTypeEnum option)
{
    switch (option) {
    case AnalysisGraphDataOptionTypeEnum::valueNum: return QStringLiteral("Value ($)");
    case AnalysisGraphDataOptionTypeEnum::volumeNum: return QStringLiteral("Volume");
    case AnalysisGraphDataOptionTypeEnum::valuePer: return QStringLiteral("Value (%)");
    case AnalysisGraphDataOptionTypeEnum::volumePer: return QStringLiteral("Volume (%)");
    }
    return {};
}

QString sanitize(const QString &name)
{
    static const QString unsafe = QStringLiteral("/\\:*?\"'<>|");
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name)
        safe.append(c.category() == QChar::Other_Control || unsafe.contains(c) ? QChar(u'_') : c);
    // No run of dots that could read as a parent folder.
    while (safe.contains(QLatin1String("..")))
        safe.replace(QLatin1String(".."), QLatin1String("_."));
    safe = safe.trimmed();
    if (safe.size() > kAnalysisPdfNameLimit)
        safe = safe.left(kAnalysisPdfNameLimit);
    // A name that ends up empty or only dots still names a file of its own.
    if (safe.isEmpty() || safe.startsWith(QLatin1Char('.')))
        safe.prepend(QLatin1Char('_'));
    return safe.left(kAnalysisPdfNameLimit);
}

QString make(const QString &title, const std::optional<QString> &dateRangeText, AnalysisGraphDataOptionTypeEnum option,
             qint64 microsecondsSinceEpoch)
{
    QString name = title + QStringLiteral("__") + title;
    if (dateRangeText && !dateRangeText->isEmpty())
        name += QStringLiteral("__") + *dateRangeText;
    // A long title is cut, never the label and the time that tell two exports apart.
    const QString suffix = sanitize(QStringLiteral("__") + optionLabel(option) + QStringLiteral("__")
                                    + QString::number(microsecondsSinceEpoch));
    return sanitize(sanitize(name.trimmed()).left(kAnalysisPdfNameLimit - suffix.size()) + suffix);
}

} // namespace AnalysisPdfFileName
