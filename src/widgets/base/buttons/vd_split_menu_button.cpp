/*
 * Joins two filled buttons into one split button: the main part holds a drop-down as its trailing
 * component, and the drop-down wraps the arrow part. Pressing the arrow fetches the entries and
 * shows the menu through the controller, unless the options supply another action. While the menu
 * is open, an event filter on the button and its ancestors notices changes that may take the
 * button out of view, and then closes the menu. The widget itself paints only the divider between
 * the parts.
 */
#include "vd_split_menu_button.h"

#include "constants/app_styles.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QTimer>

VDSplitMenuButton::VDSplitMenuButton(const VDSplitMenuButtonOptions &options, std::function<void()> onPressed,
                                     std::function<VDDropDownEntries()> entries, QWidget *parent)
    : QWidget(parent), m_entries(std::move(entries)), m_controller(new VDDropDownController(this)),
      m_dividerColor(options.dividerColor)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_main = new VDPrimaryTextButton(options.text, this);
    m_main->setType(VDPrimaryButtonTypeEnum::primary);
    m_main->setStyle(options.style);
    m_main->setIconGlyph(options.iconGlyph);
    m_main->setIconSize(options.iconSize);
    m_main->setFixedButtonHeight(options.height);
    m_main->setOnPressed(std::move(onPressed));
    m_arrow = new VDPrimaryTextButton(QString(), this);
    m_arrow->setType(VDPrimaryButtonTypeEnum::secondary);
    m_arrow->setStyle(options.style);
    m_arrow->setIconGlyph(styles().icons().chevronDown.glyph());
    m_arrow->setIconSize(options.iconSize);
    m_arrow->setFixedButtonHeight(options.height);
    m_dropDown = new VDDropdownWidget(m_arrow, this);
    m_dropDown->setController(m_controller);
    m_dropDown->setContext(m_arrow);
    // Replaces the arrow as context with the whole button, so the menu lines up with the full
    // width.
    if (options.menuGapUnderButton) {
        m_dropDown->setContext(this);
        m_dropDown->setAnchoring({.endAligned = true, .gap = *options.menuGapUnderButton});
    }
    if (options.onArrowPressed)
        m_arrow->setOnPressed(options.onArrowPressed);
    else
        m_arrow->setOnPressed([this] { openMenu(); });
    // Reparents the drop-down to the main part, which from then on places it and rounds only its
    // own start corners. The default gap of 0.75 takes one whole pixel in the layout.
    m_main->setTrailing(m_dropDown);
    row->addWidget(m_main);
    connect(m_dropDown, &VDDropdownWidget::visibilityChanged, this, [this](bool open) { watchAncestors(open); });
}

// The filters come off and the controller is disposed of here, while the members and child widgets
// still exist; the QWidget destructor deletes the children later.
VDSplitMenuButton::~VDSplitMenuButton()
{
    watchAncestors(false);
    m_controller->dispose();
}

void VDSplitMenuButton::refreshEntries()
{
    m_dropDown->setEntries(m_entries ? m_entries() : VDDropDownEntries());
}

void VDSplitMenuButton::setMenuShown(bool shown)
{
    // Reaches updateShape through trailingShownChanged, so the main part regains its full rounding
    // when the arrow goes.
    m_main->setTrailingShown(shown);
    // The arrow gone, its menu goes too.
    if (!shown && m_dropDown->isOpen())
        m_controller->hide();
    // The divider belongs to this widget, not to the main part, so it needs its own repaint.
    update();
}

QRect VDSplitMenuButton::dividerRect() const
{
    if (!m_dividerColor.isValid() || !isMenuShown())
        return {};
    // The gap the main part leaves between its own shape and the arrow.
    const QRect main = m_main->buttonRect();
    const QRect arrow =
        m_arrow->parentWidget() ? QRect(m_arrow->mapTo(m_main, QPoint(0, 0)), m_arrow->size()) : QRect();
    // QRect::right() is the last pixel inside, hence the + 1. With a main widget 100 wide and an
    // arrow 18 wide at 82, the main shape ends at 80, so the gap runs from 81 to 82, one pixel. In
    // right-to-left layouts the arrow lies on the left and the two edges swap roles.
    const int left = m_main->isRightToLeft() ? arrow.right() + 1 : main.right() + 1;
    const int right = m_main->isRightToLeft() ? main.left() : arrow.left();
    return QRect(m_main->mapTo(this, QPoint(left, 0)), QSize(std::max(1, right - left), m_main->height()));
}

// Child widgets paint over their parent, so the line shows only where the main part leaves the gap
// unpainted.
void VDSplitMenuButton::paintEvent(QPaintEvent *)
{
    const QRect gap = dividerRect();
    if (gap.isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(QRect(gap.center().x() - gap.width() / 2, gap.top(), 1, gap.height()), m_dividerColor);
}

bool VDSplitMenuButton::isMenuShown() const
{
    return m_main->shownTrailing() != nullptr;
}

bool VDSplitMenuButton::isOnScreen() const
{
    // visibleRegion() is clipped by the ancestors, so it is empty for a button scrolled out of its
    // view even though isVisible() is still true.
    return isVisible() && window()->isVisible() && !visibleRegion().isEmpty();
}

void VDSplitMenuButton::openMenu()
{
    if (!isOnScreen())
        return;
    refreshEntries();
    m_controller->show();
}

void VDSplitMenuButton::watchAncestors(bool watch)
{
    // Old filters go first, so a repeated call leaves no stale entries. The list holds QPointers
    // because an ancestor may be deleted while the menu is open.
    for (const QPointer<QWidget> &w : std::as_const(m_watched))
        if (w)
            w->removeEventFilter(this);
    m_watched.clear();
    if (!watch)
        return;
    for (QWidget *w = this; w; w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched.append(w);
        // The window is watched too, but nothing above it: a dialog's parent does not clip it.
        if (w->isWindow())
            break;
    }
}

void VDSplitMenuButton::closeMenuIfOffScreen()
{
    if (m_dropDown->isOpen() && !isOnScreen())
        m_controller->hide();
}

bool VDSplitMenuButton::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
        // Looked at once the change has settled (a scroll moves the content, then the layout).
        QTimer::singleShot(0, this, [this] { closeMenuIfOffScreen(); });
        break;
    default: break;
    }
    // The event is only observed and still reaches its target. Several queued checks do no harm,
    // since each one first asks whether the menu is open.
    return QWidget::eventFilter(watched, event);
}
