/*
 * Couples a single-line field with a pop-up list of entries. Focus, taps and typing open the list
 * through showList, and refreshRows filters m_suggestions into m_shown and builds one tile for
 * each entry left. setFocusedIndex keeps the highlight and the entry that Enter takes, and clicks
 * and Enter both end in choose. The list exists only while open, so a null m_list means closed,
 * and hideList also drops the window filter and the highlight. Keys are caught on the input before
 * it handles them.
 */
#include "widgets/base/textfields/vd_suggestion_textfield.h"

#include "functions/popup_layout.h"
#include "functions/string_advanced_contains.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kScrollMargin = 6;
constexpr int kScrollIntoViewMs = 400;

QString plainRichTitle(const VDDropDownTileDataEntity &e)
{
    if (!e.richTitle)
        return {};
    QTextDocument doc;
    // Going through a document strips the markup, so a query is compared with the visible text:
    // "<b>Ann</b>" becomes "Ann".
    doc.setHtml(*e.richTitle);
    return doc.toPlainText();
}
} // namespace

VDSuggestionTextField::VDSuggestionTextField(VDTextController *controller,
                                             const QList<VDDropDownTileDataEntity> &suggestions, QWidget *parent)
    : QWidget(parent), m_suggestions(suggestions)
{
    setObjectName(QStringLiteral("VDSuggestionTextField"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // One line, because input() and the key handling work on the field's QLineEdit.
    m_field = new textfields::VDTextField(1, this);
    VDTextFieldStyle style = m_field->fieldStyle();
    style.filled = true;
    m_field->setFieldStyle(style);
    // Done before the signals are connected, so taking over the controller's text cannot open the
    // list.
    if (controller)
        m_field->setController(controller);
    box->addWidget(m_field);
    m_controller = new VDDropDownController(this);
    m_rowCount = int(m_suggestions.size());
    if (m_rowCount > 0)
        m_focusedIndex = 0;
    connect(m_controller, &VDDropDownController::showRequested, this, &VDSuggestionTextField::showList);
    connect(m_controller, &VDDropDownController::hideRequested, this, &VDSuggestionTextField::hideList);

    connect(m_field, &VDTextFieldBase::inputFocusChanged, this, [this](bool focused) {
        // Cleared before the list opens, so focusing a field that already holds text offers all
        // entries, not just those matching it.
        m_isTyping = false;
        hideList();
        if (focused) {
            if (m_openOnFocus)
                showList();
            scrollFieldIntoView();
        }
        if (m_callbacks.onFocusChange)
            m_callbacks.onFocusChange(focused);
    });
    connect(m_field, &VDTextFieldBase::tapped, this, [this] {
        if (m_callbacks.onTap)
            m_callbacks.onTap();
        // Closing first makes showList build a new list and choose its side again; with a list
        // open it would return at once.
        hideList();
        if (m_openOnFocus)
            showList();
    });
    connect(m_field, &VDTextFieldBase::changed, this, [this](const QString &text) {
        // Runs before the filter, so a callback that calls setSuggestions has its new entries used
        // in this same pass.
        if (m_callbacks.onChanged)
            m_callbacks.onChanged(text);
        m_isTyping = true;
        if (isOpen())
            refreshRows();
        else
            showList();
    });
    connect(m_field, &VDTextFieldBase::cleared, this, [this] {
        if (m_callbacks.onClear)
            m_callbacks.onClear();
        // With typing off, refreshRows lets every entry through. It does not open a closed list.
        m_isTyping = false;
        refreshRows();
    });
    input()->installEventFilter(this);
}

VDSuggestionTextField::~VDSuggestionTextField()
{
    // The pointer is null if the list has already gone, so it is not deleted twice.
    if (m_list)
        delete m_list.data();
}

QList<VDDropDownTileDataEntity> VDSuggestionTextField::clickable(QList<VDDropDownTileDataEntity> entries)
{
    // refreshRows makes a row clickable only when its entry has an action, so an empty one is
    // enough.
    for (VDDropDownTileDataEntity &entry : entries)
        if (!entry.onTap)
            entry.onTap = [](const QVariant &) {};
    return entries;
}

QLineEdit *VDSuggestionTextField::input() const
{
    return m_field->lineEdit();
}

void VDSuggestionTextField::setSuggestions(const QList<VDDropDownTileDataEntity> &suggestions)
{
    const bool countChanged = suggestions.size() != m_suggestions.size();
    m_suggestions = suggestions;
    if (countChanged) {
        m_rowCount = int(suggestions.size());
        // Deferred until the current call is over, and dropped if the field is deleted first. The
        // count is read when the timer fires, so a filter that left no rows gives no highlight.
        QTimer::singleShot(0, this, [this] { setFocusedIndex(m_rowCount > 0 ? std::optional<int>(0) : std::nullopt); });
    }
    if (isOpen())
        refreshRows();
}

void VDSuggestionTextField::setEnabledField(bool enabled)
{
    m_enabled = enabled;
    m_field->setFieldEnabled(enabled);
    if (!enabled)
        hideList();
}

QList<VDDropDownTile *> VDSuggestionTextField::tiles() const
{
    return VDDropDownTile::rowsOf(m_list);
}

void VDSuggestionTextField::showList()
{
    if (!m_enabled || m_list || !window())
        return;
    // Below, or above when a full list has room only there (or more of it), shortened to the room
    // that side has: decided once per opening, by the largest list.
    const QRect field(m_field->mapTo(window(), QPoint(0, 0)), m_field->size());
    const DropListPlacement drop =
        placeDropList(listMaxHeight, window()->height(), field.top(), field.bottom(), listGap);
    m_above = drop.above;
    const VDPopupBox::Look look{.maxHeight = drop.height};
    auto placement = [this](const QRect &anchor, const QSize &, const QSize &box) {
        // QRect's centre and bottom lie one pixel short, hence both + 1. A field at left 100, 200
        // wide, has its centre at 199, so a box of equal width starts at 199 - 100 + 1 = 100. With
        // top 50 and height 40, bottom is 89 and the list starts at 98, 8 below the field's edge.
        const int x = anchor.center().x() - box.width() / 2 + 1;
        return m_above ? QPoint(x, anchor.top() - listGap - box.height()) : QPoint(x, anchor.bottom() + 1 + listGap);
    };
    auto *list = new VDPopupBox(m_field, look, placement);
    // Set before refreshRows, which builds no tiles while m_list is null.
    m_list = list;
    connect(list, &VDPopupBox::outsidePressed, this, [this](const QPoint &global) {
        // A press on the field itself is handled by the field (it reopens the list).
        if (m_list && !m_field->rect().contains(m_field->mapFromGlobal(global)))
            hideList();
    });
    // Moving the pointer over the list hands the highlight to the row under it.
    connect(list, &VDPopupBox::pointerMoved, this, [this] {
        // Once the highlight is cleared, further moves do nothing until a key or a refresh sets it
        // again.
        if (m_focusedIndex)
            setFocusedIndex(std::nullopt);
    });
    m_window = window();
    // Watches for resizing, since the side and height were chosen for the present window size.
    m_window->installEventFilter(this);
    refreshRows();
    if (m_callbacks.onVisibilityChanged)
        m_callbacks.onVisibilityChanged(true, false);
}

void VDSuggestionTextField::hideList()
{
    // Stops here when there was nothing to close, so repeated calls report a single closing.
    if (!VDPopupBox::dismiss(m_list))
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    if (m_callbacks.onVisibilityChanged)
        m_callbacks.onVisibilityChanged(false, false);
    m_focusedIndex.reset();
    m_current.reset();
}

void VDSuggestionTextField::refreshRows()
{
    if (m_suggestions.isEmpty()) {
        m_rowCount = 0;
        if (m_list)
            m_list->setRows({});
        return;
    }
    const QString query = m_field->text().trimmed();
    m_shown.clear();
    for (const VDDropDownTileDataEntity &e : std::as_const(m_suggestions)) {
        // An entry passes on either title, and unconditionally until the user types.
        const bool matches = !m_isTyping || StringAdvancedContains::containsQuery(e.title.value_or(QString()), query)
                             || (e.richTitle && StringAdvancedContains::containsQuery(plainRichTitle(e), query));
        if (matches)
            m_shown << e;
    }
    // Kept up to date with the list closed too; only the tiles need an open one.
    m_rowCount = int(m_shown.size());
    if (!m_list)
        return;
    QList<QWidget *> rows;
    QPointer<VDSuggestionTextField> self(this);
    for (int i = 0; i < m_shown.size(); ++i) {
        const VDDropDownTileDataEntity &e = m_shown.at(i);
        std::optional<VDDropDownTap> tap;
        if (e.onTap)
            tap = [self, e](const QVariant &) {
                if (self)
                    self->choose(e, true);
            };
        auto *tile = new VDDropDownTile(tap ? e.copyWith(tap) : e);
        tile->setSearchText(query);
        rows << tile;
    }
    m_list->setBoxWidth(m_field->width());
    m_list->setRows(rows);
    // The tiles are new, so the highlight has to be applied again; the timer then moves it to the
    // first row.
    setFocusedIndex(m_focusedIndex);
    QTimer::singleShot(0, this, [this] {
        if (m_rowCount > 0)
            setFocusedIndex(0);
    });
}

void VDSuggestionTextField::setFocusedIndex(std::optional<int> index)
{
    m_focusedIndex = index;
    // The index may lie past the filtered rows, say 4 with two rows left; value() then gives an
    // empty entry where at() would fail.
    if (VDDropDownTile::highlightOnly(tiles(), index))
        m_current = m_shown.value(*index);
    // The flag is used up by one scroll. The arrow keys set it, so a highlight set by a refresh
    // does not move the list by itself.
    if (index && m_controller->scrollToHighlighted && m_list) {
        m_list->scrollRowIntoView(*index, kScrollMargin);
        m_controller->scrollToHighlighted = false;
    }
}

void VDSuggestionTextField::choose(const VDDropDownTileDataEntity &entity, bool byClick)
{
    // The callbacks are outside code and may delete this field, so it is checked before its
    // members are used again.
    QPointer<VDSuggestionTextField> self(this);
    m_field->controller()->setText(entity.title.value_or(QString()));
    // An entry without a valid value still fills the field but is not reported.
    if (entity.value.isValid() && m_callbacks.onSelected)
        m_callbacks.onSelected(entity.value);
    if (!self)
        return;
    hideList();
    m_field->clearInputFocus();
    // Enter skips the entry's own action; only a click runs it.
    if (byClick && entity.onTap)
        entity.onTap(entity.value);
}

void VDSuggestionTextField::scrollFieldIntoView()
{
    if (!m_scrollAlignment)
        return;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(w);
        // Passes over scroll areas that do not hold the field in their content. Only the nearest
        // one that does is moved.
        if (!area || !area->widget() || !area->widget()->isAncestorOf(this))
            continue;
        QScrollBar *bar = area->verticalScrollBar();
        const int y = mapTo(area->widget(), QPoint(0, 0)).y();
        // The alignment shares out the room left beside the field. At y 500, with alignment 0.2, a
        // viewport 400 high and a field 50 high, the target is 500 - 0.2 * 350 = 430, so the field
        // stops 70 below the top. Clamping keeps this within the bar's range near either end.
        const int target = std::clamp(int(y - *m_scrollAlignment * (area->viewport()->height() - height())),
                                      bar->minimum(), bar->maximum());
        if (target == bar->value())
            return;
        auto *animation = new QPropertyAnimation(bar, "value", this);
        animation->setDuration(kScrollIntoViewMs);
        animation->setEasingCurve(QEasingCurve::InCubic);
        animation->setEndValue(target);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
}

bool VDSuggestionTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize) {
        // A new window size closes the list and takes the focus out of the field.
        hideList();
        m_field->clearInputFocus();
    } else if (watched == input() && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        switch (ke->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up: {
            m_controller->scrollToHighlighted = true;
            if (m_rowCount == 0)
                return true;
            const bool down = ke->key() == Qt::Key_Down;
            // With no highlight, as after a pointer move, either arrow starts at the first row.
            // Otherwise the ends hold: of three rows, Down on index 2 gives 3 and is clamped back
            // to 2.
            if (!m_focusedIndex)
                setFocusedIndex(0);
            else
                setFocusedIndex(std::clamp(*m_focusedIndex + (down ? 1 : -1), 0, m_rowCount - 1));
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_rowCount != 0 && m_current && isOpen()) {
                // A copy, because choose takes a reference and calls hideList, which resets
                // m_current.
                const VDDropDownTileDataEntity current = *m_current;
                choose(current, false);
            }
            // Consumed even when nothing was chosen, so the line edit does not handle Enter
            // itself.
            return true;
        case Qt::Key_Escape:
            hideList();
            m_field->clearInputFocus();
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool VDSuggestionTextField::isOpen() const
{
    return m_list != nullptr;
}

VDPopupBox *VDSuggestionTextField::list() const
{
    return m_list;
}
