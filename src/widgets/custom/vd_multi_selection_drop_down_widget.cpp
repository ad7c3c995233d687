/*
 * Keeps one working copy of the choice, m_working, beside the owner's m_selected, and draws the
 * pill, the list and the hover card from it. m_open picks the pill's look and applyMode puts that
 * look on the field, badge included, so it has to run again when either changes on a closed pill.
 * Ticks go through toggle and wait for closeList or the destructor to report them, while the
 * card's buttons report through publishWorking. The owner's callback may delete the widget, so
 * closeList and publishWorking test a guarded pointer after calling it.
 */
#include "widgets/custom/vd_multi_selection_drop_down_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "functions/string_advanced_contains.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_button_base.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/shared/pop_up_tile.h"
#include "widgets/base/shared/vd_value.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

using namespace VDKitPalette;

namespace {

constexpr int kSelectionListGap = 4;
constexpr int kSuffixWidth = 80;
constexpr int kChipGap = 12;

QString searchHint()
{
    return Tr::textFieldHintTextSearch();
}

// The number of chosen items on an accent circle.
class CountBadge final : public QWidget {
public:
    CountBadge(int count, QWidget *parent) : QWidget(parent), m_count(count)
    {
        setObjectName(QStringLiteral("multiSelectionCount"));
        setFixedSize(34, 34); // 26 and 4 of margin
    }
    [[nodiscard]] int count() const { return m_count; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        VDKitPainters::fillEllipse(p, QRectF(4, 4, 26, 26), styles().colors().accentColor);
        p.setPen(styles().colors().backgroundColor);
        p.setFont(VDKitPalette::font(AppTypeScale::bodyLarge));
        p.drawText(QRect(4, 4, 26, 26), Qt::AlignCenter, QString::number(m_count));
    }

private:
    int m_count;
};

// The round remove button of a chip: a close icon in the error colour.
class ChipRemoveButton final : public VDButtonBase {
public:
    explicit ChipRemoveButton(QWidget *parent) : VDButtonBase(parent) { setFixedSize(38, 38); }

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override
    {
        // Only the hover state is read: it gives a tint at 0.1 opacity, and the icon keeps one
        // colour throughout.
        VDButtonLook look;
        look.tint = state.hovered ? AppColors::withOpacity(styles().colors().errorColor, 0.1) : QColor(Qt::transparent);
        look.icon = styles().colors().errorColor;
        return look;
    }
    void paintContent(QPainter &p, const QRect &r, const VDButtonLook &look) override
    {
        p.setFont(iconFont(24));
        p.setPen(look.icon);
        p.drawText(r, Qt::AlignCenter, styles().icons().close.glyph());
    }
};

// One chosen item on the summary card.
class SummaryChip final : public QWidget {
public:
    SummaryChip(const QString &item, std::function<void()> onRemove, bool rtl, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("multiSelectionChip"));
        auto *row = new QHBoxLayout(this);
        // Layouts mirror their items but not their margins: the space before the text is ours.
        row->setContentsMargins(rtl ? 0 : AppSpacing::groupGap, 0, rtl ? AppSpacing::groupGap : 0, 0);
        row->setSpacing(AppSpacing::inlineGap);
        auto *label = PlainLabel::make(item, this);
        label->setFont(VDKitPalette::font(AppTypeScale::bodyLarge, 400));
        VDKitPalette::setTextColor(label, styles().colors().textColor);
        row->addWidget(label);
        auto *remove = new ChipRemoveButton(this);
        remove->setObjectName(QStringLiteral("multiSelectionChipRemove"));
        // onRemove runs inside the button's own clicked signal, so it must not delete the chip on
        // the spot; buildSummaryChips passes one that defers its work.
        connect(remove, &QAbstractButton::clicked, this, [onRemove = std::move(onRemove)] { onRemove(); });
        row->addWidget(remove);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The pen is 0.75 wide and centred on the path, so half of it, 0.375, would fall outside
        // the widget and be cut off without this inset.
        const QRectF r = QRectF(rect()).adjusted(0.375, 0.375, -0.375, -0.375);
        path.addRoundedRect(r, r.height() / 2, r.height() / 2);
        p.fillPath(path, AppColors::withOpacity(styles().colors().mutedTextColor, 0.05));
        p.setPen(QPen(styles().colors().mutedTextColor, 0.75));
        p.drawPath(path);
    }
};

} // namespace

// The working and the stored choice start out equal, so closing an untouched list reports nothing.
// applyMode comes last because it needs the field and reads m_open and m_working.
VDMultiSelectionDropDownWidget::VDMultiSelectionDropDownWidget(const QString &title, const QStringList &items,
                                                               const QStringList &selected,
                                                               std::function<void(const QStringList &)> onChanged,
                                                               int width, QWidget *parent)
    : QWidget(parent), m_title(title), m_items(items), m_selected(selected), m_working(selected),
      m_onChanged(std::move(onChanged)), m_width(width)
{
    setObjectName(QStringLiteral("VDMultiSelectionDropDownWidget"));
    setAttribute(Qt::WA_Hover);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_controller = new VDTextController(QString(), this);
    m_field = new custom::VDTextField(1, this);
    m_field->setController(m_controller);
    VDTextFieldStyle style = m_field->fieldStyle();
    style.borderRadius = 90;
    style.fontSize = AppTypeScale::control;
    style.textColor = styles().colors().textColor;
    style.hintColor = styles().colors().textColor;
    style.filled = true;
    style.contentPadding = QMargins(20, 0, 20, 0);
    m_field->setFieldStyle(style);
    m_field->setFixedWidth(width);
    m_field->setMinimumHeight(48);
    box->addWidget(m_field);
    setFixedWidth(width);
    // The text is stored even without a list; rebuildRows then returns at once, and openList
    // filters by whatever is stored.
    connect(m_field, &VDTextFieldBase::changed, this, [this](const QString &text) {
        m_searchText = text;
        rebuildRows();
    });
    // Losing the focus ends the search look but not the list, so m_list can be set while m_open is
    // false. closeList clears m_open before it drops the focus, and that loss returns early here.
    connect(m_field, &VDTextFieldBase::inputFocusChanged, this, [this](bool focused) {
        if (focused || !m_open)
            return;
        // The list stays until a press outside it; the field goes back to its closed look
        // after the current event (the window may be closing around it).
        m_open = false;
        QTimer::singleShot(0, this, [this] {
            // Tested again because the list may have been reopened before the timer ran; the
            // closed look must not replace the search look then.
            if (!m_open && window()->isVisible())
                applyMode();
        });
    });
    m_field->lineEdit()->installEventFilter(this);
    applyMode();
}

VDMultiSelectionDropDownWidget::~VDMultiSelectionDropDownWidget()
{
    // A list that still exists means its ticks were not reported yet. The pointer is emptied
    // before the delete, so code that runs while the box goes down finds no list, and the owner is
    // called only after the box is gone.
    if (m_list) {
        // Closing reports a pending choice.
        VDPopupBox *list = m_list;
        m_list = nullptr;
        delete list;
        if (m_working != m_selected && m_onChanged)
            m_onChanged(m_working);
    }
    if (m_summary)
        delete m_summary.data();
}

void VDMultiSelectionDropDownWidget::setSelected(const QStringList &selected)
{
    if (!VDValue::replaced(m_selected, selected))
        return;
    // The choice is copied into the timer, and the timer is dropped if the widget dies first. When
    // it runs, ticks not yet reported give way to the owner's choice; applyMode then renews the
    // badge and rebuildRows the check boxes.
    QTimer::singleShot(0, this, [this, selected] {
        m_working = selected;
        applyMode();
        rebuildRows();
    });
}

void VDMultiSelectionDropDownWidget::setItems(const QStringList &items)
{
    // The choice is not trimmed to the new items: a chosen text that is no longer listed still
    // counts in the badge and keeps its chip until it is removed.
    m_items = items;
    rebuildRows();
}

QWidget *VDMultiSelectionDropDownWidget::buildSuffix()
{
    auto *area = new QWidget;
    area->setFixedWidth(kSuffixWidth);
    auto *row = new QHBoxLayout(area);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    row->setContentsMargins(rtl ? AppSpacing::sectionGap : 0, 0, rtl ? 0 : AppSpacing::sectionGap, 0);
    row->setSpacing(0);
    row->addStretch(1);
    // Cleared first, so countBadge() gives null when nothing is chosen instead of the badge of an
    // earlier suffix that may still exist.
    m_badge = nullptr;
    if (!m_working.isEmpty()) {
        m_badge = new CountBadge(int(m_working.size()), area);
        row->addWidget(m_badge);
    }
    auto *arrow = PlainLabel::make(styles().icons().chevronDown.glyph(), area);
    arrow->setFont(iconFont(20));
    VDKitPalette::setTextColor(arrow, styles().colors().textColor);
    row->addWidget(arrow);
    return area;
}

// Brings the field in line with m_open, which callers set beforehand. The closed branch builds a
// new suffix on each call, and that is the only place where the badge gets its number, so a
// changed m_working shows on the pill after the next call.
void VDMultiSelectionDropDownWidget::applyMode()
{
    if (m_open) {
        m_field->setHintText(searchHint());
        m_field->setFieldEnabled(true);
        m_field->setSuffix(nullptr);
        m_field->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        setCursor(Qt::IBeamCursor);
        hideSummary();
    } else {
        m_field->setHintText(m_title);
        m_field->setFieldEnabled(false);
        m_field->setSuffix(buildSuffix());
        // Closed, a press anywhere on the pill belongs to this component.
        m_field->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        setCursor(Qt::PointingHandCursor);
    }
}

// Keeps the order of m_items. The query is trimmed here and in rebuildRows alike, so the
// highlighted text is the one that was filtered by.
QStringList VDMultiSelectionDropDownWidget::shownItems() const
{
    QStringList out;
    const QString query = m_searchText.trimmed();
    for (const QString &item : m_items)
        if (StringAdvancedContains::containsQuery(item, query))
            out << item;
    return out;
}

void VDMultiSelectionDropDownWidget::openList()
{
    // Either condition alone is enough to refuse: after a loss of focus the list outlives m_open,
    // and a second box would overwrite the pointer to the first.
    if (m_list || m_open)
        return;
    hideSummary();
    m_open = true;
    applyMode();
    // The focus is asked for after the current press has been handled, and only if nothing has
    // closed the field in between.
    QTimer::singleShot(0, this, [this] {
        if (m_open)
            m_field->focusInput();
    });
    // 4 under the field's bottom-left corner, in either direction.
    auto *list = new VDPopupBox(this, VDPopupBox::look(12, 10, 8, listMaxHeight), VDPopupBox::below(kSelectionListGap));
    m_list = list;
    list->setBoxWidth(width() > 0 ? width() : 300);
    connect(list, &VDPopupBox::outsidePressed, this, &VDMultiSelectionDropDownWidget::closeList);
    // A press on a row or on the box hands the focus back to the field, so typing can go on
    // between ticks.
    connect(list, &VDPopupBox::insidePressed, this, [this] {
        if (m_open)
            m_field->focusInput();
    });
    // Has to follow the assignment of m_list, since rebuildRows does nothing without a list.
    rebuildRows();
}

// Builds all rows anew from the filtered items and the working choice. It may be called at any
// time, as it returns when no list exists.
void VDMultiSelectionDropDownWidget::rebuildRows()
{
    if (!m_list)
        return;
    const QString query = m_searchText.trimmed();
    QList<QWidget *> rows;
    QPointer<VDMultiSelectionDropDownWidget> self(this);
    for (const QString &item : shownItems()) {
        const bool ticked = m_working.contains(item);
        PopUpTile::Options o;
        o.title = item;
        o.value = item;
        o.highlightQuery = query;
        o.fontSize = AppTypeScale::bodyLarge;
        o.iconSize = 20;
        o.iconSlotWidth = 24;
        o.textColor = styles().colors().textColor;
        o.iconColor = styles().colors().textColor;
        o.hoverColor = styles().colors().textColor;
        o.overlayColor = AppColors::withOpacity(styles().colors().accentColor, 0.175);
        // The tick is captured by value, so a row keeps painting the state it was built with; that
        // is why toggle has to rebuild the rows.
        o.paintIcon = [ticked](QPainter &p, const QRectF &r, const QColor &border) {
            VDKitPainters::paintCheckBox(p, r, ticked, styles().colors().accentColor, styles().colors().backgroundColor,
                                         border);
        };
        rows << new PopUpTile(
            [self](const QVariant &v) {
                if (self)
                    self->toggle(v.toString());
            },
            o);
    }
    m_list->setRows(rows);
}

// A newly ticked item goes to the end, so the choice is in ticking order, and the comparison with
// m_selected minds that order. With A, B stored, unticking A and ticking it again gives B, A,
// which counts as a change and is reported.
void VDMultiSelectionDropDownWidget::toggle(const QString &item)
{
    if (m_working.contains(item))
        m_working.removeAll(item);
    else
        m_working << item;
    // Rebuilt after the current press: the row that was pressed is still handling it.
    QTimer::singleShot(0, this, [this] { rebuildRows(); });
}

// Does nothing more when there was no list to dismiss, so a second call cannot report twice. The
// choice is reported only if it differs from m_selected, and the pill returns to its closed look
// after that.
void VDMultiSelectionDropDownWidget::closeList()
{
    if (!VDPopupBox::dismiss(m_list))
        return;
    QPointer<VDMultiSelectionDropDownWidget> self(this);
    if (m_working != m_selected && m_onChanged)
        m_onChanged(m_working);
    if (!self)
        return;
    m_open = false;
    applyMode();
    QTimer::singleShot(0, this, [this] { m_field->clearInputFocus(); });
}

// Places the chips by hand in lines that wrap at the given width. With width 472 and chips 200,
// 200 and 100 wide, the first two start at 0 and 212; the third would run from 424 to 524, so it
// starts a new line.
QWidget *VDMultiSelectionDropDownWidget::buildSummaryChips(int width)
{
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("multiSelectionChips"));
    int x = 0, y = 0, lineHeight = 0;
    QPointer<VDMultiSelectionDropDownWidget> self(this);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (const QString &item : std::as_const(m_working)) {
        auto *chip = new SummaryChip(
            item,
            [self, item] {
                // The removal rebuilds the card and with it this chip, so it waits until the click
                // is over. The widget is tested at the click and again when the timer runs.
                if (self)
                    QTimer::singleShot(0, self, [self, item] {
                        if (self)
                            self->removeItem(item);
                    });
            },
            rtl, area);
        const QSize s = chip->sizeHint();
        // The test for x > 0 keeps a chip wider than the whole line on its own line instead of
        // leaving an empty one above it.
        if (x > 0 && x + s.width() > width) {
            x = 0;
            y += lineHeight + kChipGap;
            lineHeight = 0;
        }
        // Right to left, the same x is measured from the right edge: a chip 200 wide at x 0 in a
        // width of 472 is placed at 272.
        chip->setGeometry(rtl ? width - x - s.width() : x, y, s.width(), s.height());
        x += s.width() + kChipGap;
        lineHeight = std::max(lineHeight, s.height());
    }
    area->setFixedSize(width, y + lineHeight);
    return area;
}

// Replaces a card that is already up, which is how removeItem refreshes the chips. An open list or
// an empty choice hides the card instead.
void VDMultiSelectionDropDownWidget::showSummary()
{
    if (m_open || m_working.isEmpty()) {
        hideSummary();
        return;
    }
    if (m_summary)
        delete m_summary.data();
    VDPopupBox::Look look = VDPopupBox::look(14, 12, 14, 10000);
    look.spacing = 8;
    // Centres the box under the pill and keeps it inside the window. In a window 800 wide, a box
    // of 500 under a centre at 150 would start at -100 and is moved to 0; under a centre at 700 it
    // moves from 450 to 300. The inner max keeps the upper bound from falling below 0 when the box
    // is wider than the window, which std::clamp does not allow.
    auto placement = [](const QRect &anchor, const QSize &window, const QSize &box) {
        const int x = std::clamp(anchor.center().x() - box.width() / 2, 0, std::max(0, window.width() - box.width()));
        // QRect::bottom() is the last row inside the rectangle, hence the 1: a pill at 10 with
        // height 48 has its bottom at 57, and the card starts at 62.
        return QPoint(x, anchor.bottom() + 1 + kSelectionListGap);
    };
    auto *card = new VDPopupBox(this, look, placement);
    m_summary = card;
    card->setObjectName(QStringLiteral("multiSelectionSummary"));
    card->setMaxBoxHeight(std::max(100, window()->height()));
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addStretch(1);
    auto *clear = new VDTertiaryTextButton(Tr::buttonClearAll(), header);
    clear->setObjectName(QStringLiteral("multiSelectionClearAll"));
    clear->setColor(styles().colors().errorColor);
    clear->setFontSize(AppTypeScale::body);
    clear->setPadding(QMargins(0, 0, 0, 3));
    QPointer<VDMultiSelectionDropDownWidget> self(this);
    // clearAll takes down the card that holds this button, so it runs after the press has been
    // handled.
    clear->setOnPressed([self] {
        if (self)
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->clearAll();
            });
    });
    headerRow->addWidget(clear);
    card->setBoxWidth(summaryWidth);
    card->setRows({header, buildSummaryChips(summaryWidth - 28)});
    // Leaving the card hides it unless the pointer went back to the pill; leaveEvent covers the
    // opposite way.
    connect(card, &VDPopupBox::pointerInsideChanged, this, [this](bool inside) {
        if (!inside && !underMouse())
            hideSummary();
    });
}

void VDMultiSelectionDropDownWidget::hideSummary()
{
    if (!VDPopupBox::dismiss(m_summary))
        return;
}

void VDMultiSelectionDropDownWidget::removeItem(const QString &item)
{
    m_working.removeAll(item);
    // The order of the test matters: m_summary may be read only once publishWorking has said that
    // the widget still exists. Removing the last item makes showSummary hide the card.
    if (publishWorking() && m_summary)
        showSummary();
}

void VDMultiSelectionDropDownWidget::clearAll()
{
    m_working.clear();
    if (publishWorking())
        hideSummary();
}

// Leaves m_selected alone: the stored choice changes through setSelected, when the owner hands it
// back. Callers must not touch a member after a false result.
bool VDMultiSelectionDropDownWidget::publishWorking()
{
    QPointer<VDMultiSelectionDropDownWidget> self(this);
    if (m_onChanged)
        m_onChanged(m_working);
    if (!self)
        return false;
    applyMode();
    return true;
}

void VDMultiSelectionDropDownWidget::mousePressEvent(QMouseEvent *event)
{
    // Accepted before any test, so no press on the pill travels on to the parent, whichever button
    // it was.
    event->accept();
    if (event->button() != Qt::LeftButton || m_open || m_field->inputHasFocus())
        return;
    // A press on the closed pill: a list still hanging from an earlier opening reports first.
    closeList();
    openList();
}

void VDMultiSelectionDropDownWidget::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    showSummary();
}

void VDMultiSelectionDropDownWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // The card stays while the pointer moves onto it.
    QTimer::singleShot(0, this, [this] {
        if (m_summary && !m_summary->isPointerInside())
            hideSummary();
    });
}

bool VDMultiSelectionDropDownWidget::eventFilter(QObject *watched, QEvent *event)
{
    return QWidget::eventFilter(watched, event);
}

VDPopupBox *VDMultiSelectionDropDownWidget::list() const
{
    return m_list;
}

VDPopupBox *VDMultiSelectionDropDownWidget::summaryCard() const
{
    return m_summary;
}
