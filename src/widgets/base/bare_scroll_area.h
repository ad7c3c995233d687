#pragma once

#include <QFlags>

class QScrollArea;
class QWidget;

// The scroll area the kit's lists, panels and pop-ups hold their content in: no frame, the
// content as wide as the area, optionally never scrolling sideways and with a viewport that
// paints no background of its own (the content shows what lies under it).
namespace BareScrollArea {

enum class Trait { noSideways = 0x1, clearViewport = 0x2 };
Q_DECLARE_FLAGS(Traits, Trait)

[[nodiscard]] QScrollArea *make(QWidget *parent, Traits traits = {});

} // namespace BareScrollArea

Q_DECLARE_OPERATORS_FOR_FLAGS(BareScrollArea::Traits)
