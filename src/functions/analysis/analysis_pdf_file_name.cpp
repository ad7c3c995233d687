#include "analysis_pdf_file_name.h"

namespace AnalysisPdfFileName {

namespace {

constexpr qsizetype kAnalysisPdfNameLimit = 150;
// Most file systems allow 255 bytes of UTF-8 in a name; this leaves room for ".pdf".
constexpr qsizetype kAnalysisPdfNameByteLimit = 200;

qsizetype utf8Bytes(char32_t codePoint)
{
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

// The longest start of `name` within `chars` UTF-16 units and `bytes` bytes of UTF-8, never
// ending inside a character that takes two units.
QString fittedStart(const QString &name, qsizetype chars, qsizetype bytes)
{
    qsizetype units = 0;
    qsizetype used = 0;
    while (units < name.size()) {
        const bool pair =
            name.at(units).isHighSurrogate() && units + 1 < name.size() && name.at(units + 1).isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        const char32_t codePoint =
            pair ? QChar::surrogateToUcs4(name.at(units), name.at(units + 1)) : char32_t(name.at(units).unicode());
        if (units + width > chars || used + utf8Bytes(codePoint) > bytes)
            break;
        units += width;
        used += utf8Bytes(codePoint);
    }
    return name.left(units);
}

qsizetype utf8Size(const QString &text)
{
    return text.toUtf8().size();
}

} // namespace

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
    safe = fittedStart(safe.trimmed(), kAnalysisPdfNameLimit, kAnalysisPdfNameByteLimit);
    // A name that ends up empty or only dots still names a file of its own.
    if (safe.isEmpty() || safe.startsWith(QLatin1Char('.')))
        safe.prepend(QLatin1Char('_'));
    return fittedStart(safe, kAnalysisPdfNameLimit, kAnalysisPdfNameByteLimit);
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
    const QString start = fittedStart(sanitize(name.trimmed()), kAnalysisPdfNameLimit - suffix.size(),
                                      kAnalysisPdfNameByteLimit - utf8Size(suffix));
    return sanitize(start + suffix);
}

} // namespace AnalysisPdfFileName
