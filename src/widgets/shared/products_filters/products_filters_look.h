#pragma once

#include <QColor>
#include <QString>

#include <QProperty>

#include <functional>

class QLabel;
class QWidget;
class VDTertiaryTextButton;

// The texts and small pieces the product filter panels share: labels in the panels' styles,
// the red Reset and the accent Select All links.
namespace ProductsFiltersLook {

// A label of the given size and weight in the colour; selectable in the panel's selection area.
[[nodiscard]] QLabel *label(const QString &text, qreal size, const QColor &color, QWidget *parent, int weight = 400,
                            qreal letterSpacing = 0);
// The muted 13 px caption of a filter section.
[[nodiscard]] QLabel *caption(const QString &text, QWidget *parent);
// A flat text link in the colour.
[[nodiscard]] VDTertiaryTextButton *link(const QString &text, const QColor &color, qreal size, QWidget *parent);
// The thin muted divider between sections.
[[nodiscard]] QWidget *divider(QWidget *parent);

// A row of a switch panel: the label filling the width, a gap and a switch that shows the
// property and follows it; a flip calls onChanged with the new value.
[[nodiscard]] QWidget *switchRow(const QString &text, qreal textSize, const QColor &textColor, QBindable<bool> value,
                                 qreal switchWidth, std::function<void(bool)> onChanged, QWidget *parent);
// The switch rows under `panel`, in the order they were made.
[[nodiscard]] QList<QWidget *> switchRows(const QWidget *panel);
// The switch row of that label under `panel`, or nullptr.
[[nodiscard]] QWidget *switchRowOf(const QWidget *panel, const QString &label);
// The labels of the switch rows under `panel`, in order.
[[nodiscard]] QStringList switchRowLabels(const QWidget *panel);

} // namespace ProductsFiltersLook
