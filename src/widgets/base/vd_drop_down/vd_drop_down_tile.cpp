/*
 * Measures, lays out and paints one row of a drop-down: an icon, a label, suffix widgets and, at
 * the far end, either a sub-menu arrow or a shortcut caption. Icon widgets and suffixes are real
 * children placed by placeChildren(), while the rest is drawn in paintContent(). Both of these and
 * sizeHint() share the same paddings and width helpers, so a change to one has to be made in the
 * others or text and children overlap. Replacing the entity rebuilds the children and drops the
 * cached label width if the text changed. Font measures are shared by the rows through one static
 * object, and the static helpers at the end work on whole lists of rows.
 */
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"

#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "constants/app_shortcuts.h"
#include "constants/app_styles.h"
#include "functions/build_highlighted_text.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QTextLayout>
#include <QScreen>
#include <QToolTip>

#include <array>
#include <cmath>
#include <memory>

using namespace VDKitPalette;

namespace {
constexpr int kDropDownPadH = 8;
constexpr int kDropDownPadV = 4;
constexpr int kDropDownMinHeight = 31; // base 40 at vertical density -2.25
constexpr int kDropDownIconGap = 6;
constexpr int kSuffixGap = 4;
constexpr int kShortcutGap = 10;
constexpr int kArrowSize = 14;
constexpr qreal kLabelSize = 14;
constexpr qreal kShortcutSize = 12.5;
// What kerning and contextual forms may add to one character of a label, in parts of the font's
// height, beyond the character's own advance.
constexpr qreal kLabelBoundSlack = 0.25;

// The rows' label font and its measures, made once, again when the primary screen's resolution
// changes and after the application object went: making the font and asking it for its height
// in every row's size hint was a good part of a suggestion list's keystroke.
struct LabelMetrics {
    // The resolution the measures were made for; labelMetrics() compares it to decide whether they
    // still hold.
    qreal dpi = 0;
    QFont font;
    int height = 0;
    // The advances of the printable ASCII characters, from the space on, as each stands alone.
    std::array<qreal, 95> advances{};
    // Added once per character by labelWidthBound(), not once per label.
    qreal slack = 0;
};

// The pointer lives in a function of its own so that labelMetrics() and the clean-up routine it
// registers reach the same object.
std::unique_ptr<LabelMetrics> &madeLabelMetrics()
{
    static std::unique_ptr<LabelMetrics> made;
    return made;
}

const LabelMetrics &labelMetrics()
{
    std::unique_ptr<LabelMetrics> &made = madeLabelMetrics();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the resolution counts as 0, so measures made in that state are
    // replaced once a screen appears.
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 0;
    if (made && made->dpi == dpi)
        return *made;
    // Registers the clean-up only when nothing is held: the first time, or after an earlier
    // clean-up. A change of resolution finds the pointer set and so adds no second routine. Qt
    // runs the routine while the application object is being destroyed, so the font does not
    // outlive it.
    if (!made)
        qAddPostRoutine([] { madeLabelMetrics().reset(); });
    auto metrics = std::make_unique<LabelMetrics>();
    metrics->dpi = dpi;
    metrics->font = VDKitPalette::font(kLabelSize, 500);
    const QFontMetricsF measures(metrics->font);
    metrics->height = QFontMetrics(metrics->font).height();
    // Entry i belongs to the character 32 + i: entry 0 is the space and entry 94 is '~' (126).
    // labelWidthBound() indexes the table the same way.
    for (std::size_t i = 0; i < metrics->advances.size(); ++i)
        metrics->advances[i] = measures.horizontalAdvance(QChar(char16_t(u' ' + i)));
    metrics->slack = measures.height() * kLabelBoundSlack;
    made = std::move(metrics);
    return *made;
}
} // namespace

QString vdShortcutCaption(QKeyCombination keys)
{
    const Qt::KeyboardModifiers m = keys.keyboardModifiers();
    return styles().shortcuts().generateShortcut(AppShortcuts::keyLabel(keys.key()), m & Qt::AltModifier,
                                                 m & Qt::ControlModifier, m & Qt::ShiftModifier);
}

VDDropDownTile::VDDropDownTile(const VDDropDownTileDataEntity &entity, QWidget *parent)
    : VDButtonBase(parent), m_entity(entity)
{
    setCorners(VDButtonCorners::All, 6);
    setMouseTracking(true);
    setFocusPolicy(isTappable() ? Qt::StrongFocus : Qt::NoFocus);
    setEnabledCursor(isTappable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    makeChildren();
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Copies: the tap may give the row another entry.
        const VDDropDownTap tap = m_entity.onTap;
        const QVariant value = m_entity.value;
        if (tap)
            tap(value);
    });
    connect(this, &VDButtonBase::hoverChanged, this, [this](bool hovered) {
        if (m_entity.onHover)
            m_entity.onHover(hovered);
    });
}

void VDDropDownTile::makeChildren()
{
    // The factories receive the row as parent. The icon widget lets mouse events through, so
    // hovering or clicking it acts on the row; suffix widgets are left as they are and can take
    // the mouse themselves.
    if (m_entity.iconWidget) {
        m_iconWidget = m_entity.iconWidget(this);
        m_iconWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    for (const auto &factory : std::as_const(m_entity.suffix))
        m_suffix << factory(this);
}

void VDDropDownTile::setEntity(const VDDropDownTileDataEntity &entity)
{
    // Tappability, the old children and the label text have to be read before m_entity is
    // overwritten, since the comparisons below need the former values. m_suffix must also be empty
    // before makeChildren(), which appends to it.
    const bool wasTappable = isTappable();
    QList<QWidget *> old = m_suffix;
    if (m_iconWidget)
        old << m_iconWidget;
    for (QWidget *w : std::as_const(old)) {
        VDLayoutItems::hideThenDeleteLater(w);
    }
    m_iconWidget = nullptr;
    m_suffix.clear();
    const QString label = labelText();
    m_entity = entity;
    // The width measured is the label's: the same label keeps it.
    if (labelText() != label)
        m_labelWidth.reset();
    makeChildren();
    // Components made on a shown row are not shown with it: they show as they would have, unless
    // their maker hid them.
    if (isVisible()) {
        QList<QWidget *> made = m_suffix;
        if (m_iconWidget)
            made << m_iconWidget;
        for (QWidget *w : std::as_const(made))
            if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                w->show();
    }
    if (wasTappable != isTappable()) {
        setFocusPolicy(isTappable() ? Qt::StrongFocus : Qt::NoFocus);
        setEnabledCursor(isTappable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // updateGeometry() only tells the layout to ask again. If the row keeps its size no resize
    // event follows, so the new children are placed here.
    placeChildren();
    updateGeometry();
    update();
}

void VDDropDownTile::setShownWidth(int width)
{
    if (!VDValue::replaced(m_shownWidth, width))
        return;
    // sizeHint() takes this width into account, so the layout has to ask for it again. A width of
    // zero or less stands for no fixed list width.
    updateGeometry();
}

void VDDropDownTile::setActive(std::optional<bool> active)
{
    m_active = active;
    update();
}
void VDDropDownTile::setHighlighted(std::optional<bool> highlighted)
{
    m_highlighted = highlighted;
    update();
}
void VDDropDownTile::setSearchText(std::optional<QString> searchText)
{
    m_searchText = searchText;
    update();
}

QString VDDropDownTile::shortcutCaption() const
{
    // An entry with child items has no caption, even when it also has a shortcut.
    if (!m_entity.items.isEmpty() || !m_entity.shortcut)
        return {};
    return vdShortcutCaption(*m_entity.shortcut);
}

QString VDDropDownTile::labelText() const
{
    // The plain title wins when both are set. A rich title is reduced to its text, so "<b>Cut</b>"
    // gives "Cut"; that parses the HTML on each call.
    if (m_entity.title)
        return *m_entity.title;
    if (m_entity.richTitle) {
        QTextDocument doc;
        doc.setHtml(*m_entity.richTitle);
        return doc.toPlainText();
    }
    return {};
}

QList<QPair<int, int>> VDDropDownTile::markedRanges() const
{
    if (!m_entity.title || !m_searchText || m_searchText->trimmed().isEmpty())
        return {};
    // The spans cover the trimmed title; shift them back to the title's own indices.
    const QString &title = *m_entity.title;
    int at = 0;
    while (at < title.size() && title.at(at).isSpace())
        ++at;
    // For the title "  Open file" and the spans "Open " and "file", with the second highlighted,
    // counting starts at 2 after the spaces, moves to 7 past the first span, and yields the range
    // (7, 4).
    QList<QPair<int, int>> ranges;
    for (const HighlightedTextSpan &span : buildHighlightedText(title, *m_searchText)) {
        if (span.highlighted)
            ranges << qMakePair(at, int(span.text.size()));
        at += int(span.text.size());
    }
    return ranges;
}

QColor VDDropDownTile::rowBackground() const
{
    // Active comes before highlighted, so a row that is both gets the fainter neutral shade,
    // whatever its own foreground colour.
    if (isActive())
        return AppColors::withOpacity(styles().colors().textColor, 0.075);
    if (isHighlighted())
        return m_entity.foregroundColor.isValid() ? AppColors::withOpacity(m_entity.foregroundColor, 0.15)
                                                  : AppColors::withOpacity(styles().colors().textColor, 0.1);
    return QColor(Qt::transparent);
}

VDButtonLook VDDropDownTile::resolveLook(const VDButtonState &state) const
{
    VDButtonLook look;
    // Highlighting counts as hot, so a row highlighted by its list takes the same text colour as
    // one under the pointer. A hot row draws its icon in the text colour; the entry's own icon
    // colour applies only at rest.
    const bool hot = state.hovered || state.focused || isHighlighted();
    const QColor rest = AppColors::withOpacity(styles().colors().textColor, 0.75);
    if (!isTappable()) {
        look.foreground = m_entity.disableColor.isValid() ? m_entity.disableColor
                                                          : AppColors::withOpacity(styles().colors().textColor, 0.35);
        look.icon = look.foreground;
    } else if (hot) {
        look.foreground = m_entity.hoverColor.isValid() ? m_entity.hoverColor : rest;
        look.icon = look.foreground;
    } else {
        look.foreground = m_entity.foregroundColor.isValid() ? m_entity.foregroundColor : rest;
        look.icon = m_entity.iconColor.isValid() ? m_entity.iconColor : look.foreground;
    }
    look.background = rowBackground();
    const QColor base = m_entity.foregroundColor.isValid() ? m_entity.foregroundColor : QColor();
    // The first match wins: a row that can't be tapped gets no tint, and an active one keeps the
    // same tint while pressed or hovered. Highlighting alone adds none here, as its shade comes
    // from rowBackground().
    if (!isTappable())
        look.tint = QColor();
    else if (isActive())
        look.tint = AppColors::withOpacity(styles().colors().textColor, 0.075);
    else if (state.pressed)
        look.tint = base.isValid() ? AppColors::withOpacity(base, 0.2)
                                   : AppColors::withOpacity(styles().colors().textColor, 0.15);
    else if (state.hovered || state.focused)
        look.tint = base.isValid() ? AppColors::withOpacity(base, 0.1)
                                   : AppColors::withOpacity(styles().colors().textColor, 0.1);
    return look;
}

int VDDropDownTile::suffixWidth() const
{
    int w = 0;
    for (QWidget *s : m_suffix)
        w += s->sizeHint().width();
    // The gap is counted once, between the label and the first suffix; the suffixes touch each
    // other. Two suffixes of 16 and 20 take 16 + 20 + 4 = 40.
    return m_suffix.isEmpty() ? 0 : w + kSuffixGap;
}

int VDDropDownTile::trailingWidth() const
{
    // The arrow takes the place of a caption and brings no gap of its own, while a caption's width
    // includes the gap before it. paintContent() subtracts that gap again.
    if (showsSubMenuArrow())
        return kArrowSize;
    const QString caption = shortcutCaption();
    if (caption.isEmpty())
        return 0;
    return kShortcutGap + QFontMetrics(VDKitPalette::font(kShortcutSize, 500)).horizontalAdvance(caption);
}

int VDDropDownTile::labelWidth() const
{
    const QFont &font = labelMetrics().font;
    // The font is part of the key, so a label measured with an earlier font is measured again once
    // labelMetrics() has made a different one. Changes of text are handled by setEntity().
    if (!m_labelWidth || m_labelWidth->first != font)
        m_labelWidth = std::pair(font, QFontMetrics(font).horizontalAdvance(labelText()));
    return m_labelWidth->second;
}

// Gives a width the label should not exceed by adding up table entries, without shaping the text.
// With advances of 8 and a slack of 5, four characters give 4 * 13 + 1 = 53. A character outside
// the space to '~' range has no entry, so the result is empty and the caller has to measure.
std::optional<int> VDDropDownTile::labelWidthBound(const QString &label)
{
    const LabelMetrics &metrics = labelMetrics();
    qreal width = 0;
    for (const QChar c : label) {
        const char16_t code = c.unicode();
        if (code < u' ' || code > u'~')
            return std::nullopt;
        width += metrics.advances[code - u' '] + metrics.slack;
    }
    return int(std::ceil(width)) + 1;
}

QSize VDDropDownTile::sizeHint() const
{
    const qreal iconSide = m_entity.iconSize.value_or(18);
    const LabelMetrics &metrics = labelMetrics();
    // Everything but the label.
    int rest = kDropDownPadH * 2 + suffixWidth() + trailingWidth();
    int h = metrics.height;
    if (m_entity.hasIcon()) {
        // The label gives up the icon widget's real width when there is one, and the entry's icon
        // size otherwise. paintContent() advances by the same amount.
        const int side = m_iconWidget ? m_iconWidget->sizeHint().width() : int(iconSide);
        rest += side + kDropDownIconGap;
        h = std::max(h, m_iconWidget ? m_iconWidget->sizeHint().height() : int(iconSide));
    }
    for (QWidget *s : m_suffix)
        h = std::max(h, s->sizeHint().height());
    int w = 0;
    if (m_shownWidth <= 0) {
        w = rest + labelWidth();
    } else {
        // In a list of fixed width only a label too long for its row widens the list.
        const std::optional<int> bound = m_entity.title ? labelWidthBound(*m_entity.title) : std::nullopt;
        // With a list width of 200 and 40 taken by the rest, a bound of 150 fits (190), so the row
        // asks for 200 without measuring. A bound of 190 does not fit, so the label is measured:
        // 165 gives 205 and widens the list, 150 leaves it at 200. Rich titles have no bound and
        // are measured.
        w = bound && rest + *bound <= m_shownWidth ? m_shownWidth : std::max(m_shownWidth, rest + labelWidth());
    }
    // The tallest of text, icon and suffixes plus the padding, but at least 31: a content height
    // of 17 gives 25 and is raised to 31, while 24 gives 32.
    return QSize(w, std::max(kDropDownMinHeight, h + kDropDownPadV * 2));
}

void VDDropDownTile::placeChildren()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect inner = rect().adjusted(kDropDownPadH, kDropDownPadV, -kDropDownPadH, -kDropDownPadV);
    // fromStart counts from the leading edge, which is the right one in right-to-left layouts.
    // QRect::right() is the last pixel inside, hence the + 1: with inner covering 8 to 191, a
    // child of 18 at 0 goes to 191 + 1 - 0 - 18 = 174.
    auto place = [&](QWidget *w, int fromStart) {
        const QSize s = w->sizeHint();
        const int x = rtl ? inner.right() + 1 - fromStart - s.width() : inner.left() + fromStart;
        w->setGeometry(x, inner.center().y() - s.height() / 2, s.width(), s.height());
    };
    if (m_iconWidget)
        place(m_iconWidget, 0);
    int end = inner.width() - trailingWidth();
    // Goes from the last suffix to the first, each ending where the next begins, so the list reads
    // in its own order from the leading edge.
    for (auto it = m_suffix.rbegin(); it != m_suffix.rend(); ++it) {
        end -= (*it)->sizeHint().width();
        place(*it, end);
    }
}

void VDDropDownTile::paintContent(QPainter &p, const QRect &r, const VDButtonLook &look)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect inner = r.adjusted(kDropDownPadH, kDropDownPadV, -kDropDownPadH, -kDropDownPadV);
    // Rectangles are worked out as for left to right and flipped here. With inner covering 8 to
    // 191, a rectangle covering 8 to 25 moves to 8 + 191 - 25 = 174, the same spot placeChildren()
    // gives a child of that width.
    auto mirrored = [&](const QRect &logical) {
        return rtl ? QRect(inner.left() + inner.right() - logical.right(), logical.top(), logical.width(),
                           logical.height())
                   : logical;
    };
    int x = inner.left();
    const int iconSide = int(m_entity.iconSize.value_or(18));
    if (m_entity.hasIcon()) {
        const int side = m_iconWidget ? m_iconWidget->sizeHint().width() : iconSide;
        const QRect iconRect = mirrored(QRect(x, inner.center().y() - iconSide / 2, iconSide, iconSide));
        if (!m_entity.icon.isNull())
            m_entity.icon.paint(&p, iconRect);
        else if (!m_entity.iconGlyph.isEmpty()) {
            p.setFont(iconFont(iconSide));
            p.setPen(look.icon);
            p.drawText(iconRect, Qt::AlignCenter, m_entity.iconGlyph);
        }
        x += side + kDropDownIconGap;
    }
    // In a row narrower than its other parts this edge falls left of x, so the width below is held
    // at zero.
    const int labelRight = inner.right() + 1 - trailingWidth() - suffixWidth();
    const QRect labelRect = mirrored(QRect(x, inner.top(), std::max(0, labelRight - x), inner.height()));
    const QFont labelFont = labelMetrics().font;
    if (!m_entity.title && m_entity.richTitle) {
        QTextDocument doc;
        doc.setDefaultFont(labelFont);
        doc.setDocumentMargin(0);
        // The span sets the state's colour for the whole title; markup inside it that names a
        // colour of its own keeps that colour.
        doc.setHtml(QStringLiteral("<span style=\"color:%1\">%2</span>")
                        .arg(look.foreground.name(QColor::HexArgb), *m_entity.richTitle));
        p.save();
        p.translate(labelRect.left(), labelRect.center().y() - doc.size().height() / 2);
        doc.drawContents(&p, QRectF(0, 0, labelRect.width(), doc.size().height()));
        p.restore();
    } else {
        const QString label = labelText();
        QTextLayout layout(label, labelFont);
        // AlignAbsolute stops Qt from swapping left and right for right-to-left text. The side is
        // already chosen here, and a second swap would put the label at the wrong end.
        QTextOption option(Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
        option.setTextDirection(layoutDirection());
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        QList<QTextLayout::FormatRange> formats;
        QTextCharFormat base;
        base.setForeground(look.foreground);
        // The base format covers the whole label, and the marked ranges are added after it,
        // starting from a copy so that they keep the text colour and only gain a background.
        formats << QTextLayout::FormatRange{0, int(label.size()), base};
        for (const auto &[start, length] : markedRanges()) {
            QTextCharFormat marked = base;
            marked.setBackground(styles().colors().highlightColor);
            formats << QTextLayout::FormatRange{start, length, marked};
        }
        layout.setFormats(formats);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(labelRect.width());
        layout.endLayout();
        p.save();
        // The label stays on one line without an ellipsis, so one that is too long is cut here
        // instead of running into the suffixes or the arrow.
        p.setClipRect(labelRect);
        layout.draw(&p, QPointF(labelRect.left(), labelRect.center().y() - line.height() / 2));
        p.restore();
    }
    if (showsSubMenuArrow()) {
        // The arrow points towards where sub-menus open: right, or left when right to left.
        const QRect a = mirrored(
            QRect(inner.right() + 1 - kArrowSize, inner.center().y() - kArrowSize / 2, kArrowSize, kArrowSize));
        QPainterPath chevron;
        const qreal cx = a.center().x(), cy = a.center().y() + 0.5;
        // Flips the horizontal offsets only. Around a centre of 100 the tip lies at 102 and the
        // ends at 97.5; right to left, they lie at 98 and 102.5.
        const qreal dir = rtl ? -1 : 1;
        chevron.moveTo(cx - 2.5 * dir, cy - 4.5);
        chevron.lineTo(cx + 2 * dir, cy);
        chevron.lineTo(cx - 2.5 * dir, cy + 4.5);
        p.setPen(QPen(look.icon, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(chevron);
    } else if (const QString caption = shortcutCaption(); !caption.isEmpty()) {
        const int w = trailingWidth() - kShortcutGap;
        const QRect c = mirrored(QRect(inner.right() + 1 - w, inner.top(), w, inner.height()));
        p.setFont(VDKitPalette::font(kShortcutSize, 500));
        p.setPen(look.foreground);
        p.drawText(c, Qt::AlignVCenter | Qt::AlignHCenter, caption);
    }
}

void VDDropDownTile::mousePressEvent(QMouseEvent *event)
{
    // An ignored event goes on to the parent widget, so a press on a row that can't be tapped is
    // left to what lies around it. The release below has to follow the same rule.
    if (!isTappable()) {
        event->ignore();
        return;
    }
    VDButtonBase::mousePressEvent(event);
}

void VDDropDownTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isTappable()) {
        event->ignore();
        return;
    }
    VDButtonBase::mouseReleaseEvent(event);
}

void VDDropDownTile::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys belong to the menu box (navigation and entry shortcuts).
    const int key = event->key();
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    // Ignoring the key lets it travel up to the parent. A row that can't be tapped passes on every
    // key, not just the arrows.
    if (!isTappable() || arrow) {
        event->ignore();
        return;
    }
    VDButtonBase::keyPressEvent(event);
}

bool VDDropDownTile::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString tip = m_entity.tooltip.value_or(QString());
        // An entry without a tooltip hides one still showing, perhaps from another row. The event
        // counts as handled in both cases, so the base class does not see it.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            PlainLabel::showToolTip(mapToGlobal(QPoint(0, 40)), tip, this);
        return true;
    }
    return VDButtonBase::event(event);
}

// Rows of other kinds are left out, and so are null ones, for which the cast gives null. An index
// into the result can therefore differ from one into list->rows(): with a tile, a separator and a
// tile, index 1 is the third row.
QList<VDDropDownTile *> VDDropDownTile::rowsOf(const VDPopupBox *list)
{
    QList<VDDropDownTile *> out;
    if (!list)
        return out;
    for (const auto &row : list->rows())
        if (auto *tile = qobject_cast<VDDropDownTile *>(row.data()))
            out << tile;
    return out;
}

// Sets every row to true or false, so none is left without a value, even when there is no index.
// The result tells whether a row was highlighted: index 5 with three rows turns all of them off
// and returns false.
bool VDDropDownTile::highlightOnly(const QList<VDDropDownTile *> &rows, std::optional<int> index)
{
    for (int i = 0; i < rows.size(); ++i)
        rows.at(i)->setHighlighted(index && *index == i);
    return index && *index >= 0 && *index < rows.size();
}
