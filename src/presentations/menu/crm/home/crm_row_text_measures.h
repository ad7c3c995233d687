#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <utility>

// What measuring a CRM row's cell texts gave, kept for the next rows: the rows of a page share
// most of their texts (statuses, countries, managers, dashes), and the rows of a list made again
// show the same ones, while a measure lays its text out each time. One set for each font on each
// resolution, each answer what the font's metrics answer; emptied when it grows past some pages'
// worth of texts. For the UI thread.
class CrmRowTextMeasures final {
public:
    // The set of `font` at `dpi` (0: the default resolution of QFontMetrics(font)).
    [[nodiscard]] static CrmRowTextMeasures &of(const QFont &font, int dpi);

    // metrics.elidedText(text, Qt::ElideRight, width); `metrics` of this set's font.
    [[nodiscard]] QString elided(const QFontMetrics &metrics, const QString &text, int width);
    // metrics.horizontalAdvance(text).
    [[nodiscard]] int advance(const QFontMetrics &metrics, const QString &text);

    static constexpr qsizetype maxTexts = 4096;

private:
    CrmRowTextMeasures(QFont font, int dpi) : m_font(std::move(font)), m_dpi(dpi) {}
    void trim();

    QFont m_font;
    int m_dpi;
    QHash<std::pair<QString, int>, QString> m_elided;
    QHash<QString, int> m_advances;
};
