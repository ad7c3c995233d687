/*
 * Pairs a text field with a popup of suggestions that is rebuilt whenever the field gains focus,
 * is tapped or changes. Focus and taps list every suggestion, while typing narrows them to those
 * matching the text. showSuggestions fills m_shown and makes one tile per entry, and restyleRows
 * keeps the highlight and m_current in step with m_focusedIndex. Choosing by click or Enter runs
 * through hideSuggestions, which closes the popup, calls the selection callback and writes the
 * title into the field. showSuggestions does not close an earlier popup, so each caller calls
 * hideSuggestions first.
 */
#include "widgets/custom/auto_suggestion_text_field.h"

#include "functions/string_advanced_contains.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/shared/pop_up_tile.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace VDKitPalette;

namespace {
constexpr int kScrollMargin = 8;
constexpr int kWidthBeforeLayout = 260;
} // namespace

AutoSuggestionTextfield::AutoSuggestionTextfield(VDTextController *controller,
                                                 const QList<AutoSuggestionEntry> &suggestions,
                                                 std::function<void(const QVariant &)> onSelected, QWidget *parent)
    : QWidget(parent), m_suggestions(suggestions), m_onSelected(std::move(onSelected))
{
    setObjectName(QStringLiteral("AutoSuggestionTextfield"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_field = new custom::VDTextField(1, this);
    m_field->setCollapsed(true);
    if (controller)
        m_field->setController(controller);
    box->addWidget(m_field);
    // Focus can also leave the field because a tile is pressed; the popup stays open then, so that
    // the tile can still deliver its choice. m_pressedInside and m_pointerOver together recognise
    // that case.
    connect(m_field, &VDTextFieldBase::inputFocusChanged, this, [this](bool focused) {
        m_filtering = false;
        if (focused) {
            hideSuggestions(std::nullopt);
            showSuggestions();
        } else if (!(m_pointerOver && m_pressedInside)) {
            hideSuggestions(std::nullopt);
        }
        if (m_onFocusChange)
            m_onFocusChange(focused);
    });
    connect(m_field, &VDTextFieldBase::tapped, this, [this] {
        if (m_onTap)
            m_onTap();
        m_filtering = false;
        hideSuggestions(std::nullopt);
        showSuggestions();
    });
    connect(m_field, &VDTextFieldBase::changed, this, [this] {
        m_filtering = true;
        // The narrowed list starts at the size of the one it replaces and changes from there.
        const QSize was = m_list && m_list->isVisible() ? m_list->size() : QSize();
        hideSuggestions(std::nullopt);
        showSuggestions(was);
    });
    input()->installEventFilter(this);
}

AutoSuggestionTextfield::~AutoSuggestionTextfield()
{
    // The popup's placement callback holds a bare pointer to this widget, so the popup must not
    // outlive it.
    if (m_list)
        delete m_list.data();
}

QLineEdit *AutoSuggestionTextfield::input() const
{
    return m_field->lineEdit();
}

QList<PopUpTile *> AutoSuggestionTextfield::tiles() const
{
    QList<PopUpTile *> out;
    if (m_list)
        for (const auto &r : m_list->rows())
            if (auto *t = qobject_cast<PopUpTile *>(r.data()))
                out << t;
    return out;
}

DropListPlacement AutoSuggestionTextfield::dropPlacement() const
{
    // Decided by the largest list, not the one shown.
    const QWidget *w = window();
    const int fieldTop = m_field->mapTo(w, QPoint(0, 0)).y();
    return placeDropList(listMaxHeight, w->height(), fieldTop, fieldTop + m_field->height() - 1, listGap);
}

bool AutoSuggestionTextfield::opensAbove() const
{
    return dropPlacement().above;
}

void AutoSuggestionTextfield::showSuggestions(const QSize &from)
{
    m_current.reset();
    m_focusedIndex.reset();
    m_pointerOver = false;
    m_pressedInside = false;
    m_query = m_field->text().trimmed();
    m_shown.clear();
    // m_query is kept even when the list is not narrowed, because restyleRows passes it to the
    // tiles as the text to highlight. An empty query keeps every entry.
    for (const AutoSuggestionEntry &e : std::as_const(m_suggestions))
        if (!m_filtering || m_query.isEmpty() || StringAdvancedContains::containsQuery(e.title, m_query))
            m_shown << e;
    if (!m_shown.isEmpty())
        m_focusedIndex = 0;

    VDPopupBox::Look look = VDPopupBox::look(14, 8, 8, dropPlacement().height);
    look.changeMs = listChangeMs;
    // QRect::bottom() is the last row inside the anchor, hence the + 1. An anchor from 100 with
    // height 40 has its bottom at 139, so a list below starts at 140 + listGap; one above ends
    // listGap before 100.
    auto placement = [this](const QRect &anchor, const QSize &, const QSize &box) {
        return opensAbove() ? QPoint(anchor.left(), anchor.top() - listGap - box.height())
                            : QPoint(anchor.left(), anchor.bottom() + 1 + listGap);
    };
    auto *list = new VDPopupBox(m_field, look, placement);
    m_list = list;
    list->setStartSize(from);
    connect(list, &VDPopupBox::outsidePressed, this, [this](const QPoint &global) {
        if (!m_field->rect().contains(m_field->mapFromGlobal(global)))
            hideSuggestions(std::nullopt);
    });
    connect(list, &VDPopupBox::insidePressed, this, [this] { m_pressedInside = true; });
    connect(list, &VDPopupBox::pointerInsideChanged, this, [this](bool inside) { m_pointerOver = inside; });
    QList<QWidget *> rows;
    QPointer<AutoSuggestionTextfield> self(this);
    for (int i = 0; i < m_shown.size(); ++i) {
        const AutoSuggestionEntry entry = m_shown.at(i);
        auto *tile = new PopUpTile(
            [self, entry](const QVariant &) {
                if (self)
                    self->hideSuggestions(entry);
            },
            {});
        connect(tile, &PopUpTile::hoverChanged, this, [this, i](bool hovered) {
            if (hovered)
                setFocusedIndex(i);
        });
        rows << tile;
    }
    list->setBoxWidth(m_field->width() > 0 ? m_field->width() : kWidthBeforeLayout);
    list->setRows(rows);
    restyleRows();
}

// Rewrites the options of every row rather than just the ones that changed, and moves m_current to
// the highlighted entry, which is what Enter chooses. Row i must belong to m_shown[i], as
// showSuggestions builds them in the same order.
void AutoSuggestionTextfield::restyleRows()
{
    const QList<PopUpTile *> rows = tiles();
    for (int i = 0; i < rows.size() && i < m_shown.size(); ++i) {
        const bool on = m_focusedIndex && *m_focusedIndex == i;
        PopUpTile::Options o;
        o.title = m_shown.at(i).title;
        o.value = m_shown.at(i).value;
        o.highlightQuery = m_query;
        o.fontSize = AppTypeScale::bodyLarge;
        o.overlayColor = QColor(Qt::transparent);
        o.hoverColor = styles().colors().textColor;
        o.isSelected = on;
        if (on) {
            o.selectedColor = AppColors::withOpacity(styles().colors().accentColor, 0.175);
            o.textColor = styles().colors().textColor;
            o.iconColor = styles().colors().textColor;
            m_current = m_shown.at(i);
        }
        rows.at(i)->setOptions(o);
    }
    // Only the arrow keys set the flag, so hovering a row restyles it without scrolling the list
    // under the pointer. It is cleared after one use.
    if (m_focusedIndex && m_scrollToHighlighted && m_list) {
        m_list->scrollRowIntoView(*m_focusedIndex, kScrollMargin);
        m_scrollToHighlighted = false;
    }
}

void AutoSuggestionTextfield::setFocusedIndex(std::optional<int> index)
{
    m_focusedIndex = index;
    restyleRows();
}

// Closes the popup; with an entry it also completes the choice, provided dismiss returns true. The
// title is written after the callback, so it replaces any text the callback put in the field.
void AutoSuggestionTextfield::hideSuggestions(const std::optional<AutoSuggestionEntry> &entry)
{
    if (!VDPopupBox::dismiss(m_list))
        return;
    if (!entry)
        return;
    // The callback may delete this widget, so no member is touched after it until self has been
    // checked.
    QPointer<AutoSuggestionTextfield> self(this);
    if (m_onSelected)
        m_onSelected(entry->value);
    if (!self)
        return;
    m_field->controller()->setText(entry->title);
    m_field->clearInputFocus();
}

bool AutoSuggestionTextfield::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == input() && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const int total = totalLength();
        if (ke->key() == Qt::Key_Escape) {
            m_field->clearInputFocus();
            // The explicit hide is needed after the focus is cleared, because the focus handler
            // leaves the popup open when it was pressed and the pointer is still over it.
            hideSuggestions(std::nullopt);
            return true;
        }
        if (total > 0) {
            switch (ke->key()) {
            case Qt::Key_Down:
                m_scrollToHighlighted = true;
                if (!m_focusedIndex) {
                    setFocusedIndex(0);
                } else if (*m_focusedIndex == total - 1) {
                    // Wraps round: with 5 rows, Down on index 4 goes to 0, and Up on 0 goes to 4.
                    // The list is scrolled all the way here, so the flag is cleared to keep
                    // restyleRows from scrolling it again.
                    if (m_list)
                        m_list->scrollToTop();
                    m_scrollToHighlighted = false;
                    setFocusedIndex(0);
                } else {
                    setFocusedIndex(*m_focusedIndex + 1);
                }
                return true;
            case Qt::Key_Up:
                m_scrollToHighlighted = true;
                if (!m_focusedIndex) {
                    setFocusedIndex(0);
                } else if (*m_focusedIndex == 0) {
                    if (m_list)
                        m_list->scrollToBottom();
                    m_scrollToHighlighted = false;
                    setFocusedIndex(total - 1);
                } else {
                    setFocusedIndex(*m_focusedIndex - 1);
                }
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter: {
                // A copy, because hideSuggestions takes a reference and its callback could lead to
                // showSuggestions, which resets m_current.
                const std::optional<AutoSuggestionEntry> current = m_current;
                hideSuggestions(current);
                // hideSuggestions returns before clearing the focus when no entry is given or
                // dismiss returns false, so the focus is cleared here in those cases.
                if (m_field->inputHasFocus())
                    m_field->clearInputFocus();
                return true;
            }
            default: break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool AutoSuggestionTextfield::isOpen() const
{
    return m_list != nullptr;
}

VDPopupBox *AutoSuggestionTextfield::list() const
{
    return m_list;
}
