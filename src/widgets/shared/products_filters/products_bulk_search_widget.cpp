/*
 * Lays a multi-line editor over a field, with part codes one to a line, and turns the text into
 * pinned products. Edits and caret moves lead to refreshSuggestions(), which matches the word
 * before the caret against the catalog's codes and fills a popup; a tap, or the keys handled in
 * eventFilter(), then chooses a code. Typing leaves the filters alone until apply() runs, but
 * clearAll() changes the pins at once. m_upperCasing blocks handling of the editor's own rewrites,
 * and m_enabled holds suggestions back after Escape. The panel asks to be closed through
 * m_onClose.
 */
#include "products_bulk_search_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/general/notification_model.h"
#include "functions/filters/product_pins.h"
#include "functions/show_notification.h"
#include "functions/string_advanced_contains.h"
#include "l10n/text_accessors.h"
#include "platform/window_manager.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kBulkMargin = 20;
constexpr int kBulkListWidth = 260;
constexpr int kBulkListMaxHeight = 280;

// The whole word has to parse: "12.5" and "1E5" are numbers, "12A" is not.
bool bulkIsNumber(const QString &word)
{
    bool ok = false;
    word.toDouble(&ok);
    return ok;
}

} // namespace

// The panel is a child of the field's window, not of the field, so it can lie over other content;
// field must not be null. m_filters is bound to the page that is current at construction.
ProductsBulkSearchWidget::ProductsBulkSearchWidget(QWidget *field, std::function<void()> onClose)
    : QFrame(field->window()), m_field(field), m_onClose(std::move(onClose)),
      m_filters(FiltersController::instance(FiltersManagerController::instance().currentPage()))
{
    setObjectName(QStringLiteral("productsBulkSearch"));
    setLayoutDirection(field->layoutDirection());
    const AppColors &colors = styles().colors();
    setFixedSize(boxWidth, boxHeight + 2 * kBulkMargin);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, kBulkMargin, 0, kBulkMargin);
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("productsBulkSearchBox"));
    box->setStyleSheet(
        QStringLiteral("#productsBulkSearchBox { background: %1; border-radius: 16px; border: 1px solid %2; }")
            .arg(AppColors::toCss(colors.backgroundColor),
                 AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.2))));
    outer->addWidget(box);
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);

    m_editor = new QPlainTextEdit(box);
    m_editor->setObjectName(QStringLiteral("productsBulkSearchEditor"));
    m_editor->setFont(AppTextStyle{colors.textColor, 400, AppTypeScale::control}.font());
    m_editor->setStyleSheet(
        QStringLiteral(
            "QPlainTextEdit { background: %1; color: %2; border: 0.5px solid %3; border-radius: 14px; padding: %4px; }"
            "QPlainTextEdit:focus { border: 2.5px solid %5; }")
            .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.075)),
                 AppColors::toCss(colors.textColor), AppColors::toCss(colors.mutedTextColor))
            .arg(contentInset - 6)
            .arg(AppColors::toCss(colors.accentColor)));
    m_editor->setCursorWidth(1);
    inner->addWidget(m_editor);

    // The catalog's codes, upper-cased, for the suggestions; four of them as the hint.
    for (const ProductLocalModelV2 &p : ProductsController::instance().products().values())
        if (!p.partcode.isEmpty())
            m_partcodes << p.partcode.toUpper();
    QString hint;
    for (const QString &code : m_partcodes.mid(0, 4))
        hint += code + QLatin1Char('\n');
    m_editor->setPlaceholderText(hint);

    buildButtons(box);

    QString prefill = ProductsBulkPinning::prefill(m_filters.pinnedProducts());
    if (!prefill.isEmpty())
        prefill += QLatin1Char('\n');
    // Set before watchEditor() connects the signals, so the prefill doesn't count as an edit. A
    // prefill with codes ends in a newline, which puts the caret on an empty line ready for the
    // next one.
    m_editor->setPlainText(prefill);
    m_editor->moveCursor(QTextCursor::End);
    watchEditor();
    // The editor's filter handles keys and the window's keeps the panel in place on a resize. The
    // application's filter is needed for presses that land on widgets outside the panel.
    m_editor->installEventFilter(this);
    window()->installEventFilter(this);
    qApp->installEventFilter(this);
    connect(&WindowManager::instance(), &WindowManager::windowFocused, this, [this] { m_editor->setFocus(); });

    // place() reads the sizes of the buttons, so it has to follow buildButtons().
    place();
    show();
    raise();
    m_editor->setFocus();
}

// Close, Clear and Apply over the editor.
void ProductsBulkSearchWidget::buildButtons(QFrame *box)
{
    const AppColors &colors = styles().colors();
    m_close = new VDTertiaryTextButton(QString(), box);
    m_close->setObjectName(QStringLiteral("bulkSearchClose"));
    m_close->setIconGlyph(styles().icons().close.glyph());
    m_close->setIconSize(22);
    m_close->setFixedSize(30, 30);
    m_close->setColor(AppColors::withOpacity(colors.textColor, 0.75));
    m_close->setColorProperty(
        [c = QColor(AppColors::withOpacity(colors.textColor, 0.75))](const VDButtonState &) { return c; });
    m_close->setTooltipText(Tr::buttonTooltipCloseWithEsc().section(QLatin1Char(' '), 0, 0));
    m_clear = new VDTertiaryTextButton(QString(), box);
    m_clear->setObjectName(QStringLiteral("bulkSearchClear"));
    m_clear->setIconGlyph(styles().icons().closeCircle.glyph());
    m_clear->setIconSize(20);
    m_clear->setFixedSize(30, 30);
    m_clear->setColor(colors.errorColor);
    m_clear->setColorProperty([c = QColor(colors.errorColor)](const VDButtonState &) { return c; });
    m_clear->setTooltipText(Tr::buttonClear());
    m_apply = new VDPrimaryTextButton(QString(), box);
    m_apply->setObjectName(QStringLiteral("bulkSearchApply"));
    m_apply->setIconGlyph(styles().icons().tickCircle.glyph());
    m_apply->setIconSize(22);
    m_apply->setFixedSize(36, 36);
    m_apply->setTooltipText(Tr::constantApply());
    QPointer<ProductsBulkSearchWidget> self(this);
    m_close->setOnPressed([self] {
        if (self && self->m_onClose)
            self->m_onClose();
    });
    m_clear->setOnPressed([self] {
        if (self)
            self->clearAll();
    });
    m_apply->setOnPressed([self] {
        if (self)
            self->apply();
    });
}

// Typed and pasted text is upper-cased in place; a move of the caret shows its suggestions.
void ProductsBulkSearchWidget::watchEditor()
{
    // insertText() below emits textChanged again. The flag makes that nested call return, so one
    // edit reaches onTextEdited() once, with the upper-cased text.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (m_upperCasing)
            return;
        const QString text = m_editor->toPlainText();
        const QString upper = text.toUpper();
        if (text != upper) {
            m_upperCasing = true;
            const int caret = m_editor->textCursor().position();
            // Replacing through a cursor keeps the change in the undo history, which
            // setPlainText() would erase.
            QTextCursor all(m_editor->document());
            all.select(QTextCursor::Document);
            all.insertText(upper);
            QTextCursor back = m_editor->textCursor();
            // Upper-casing can change the length, so the old position is limited to the new text's
            // end.
            back.setPosition(std::min(caret, int(upper.size())));
            m_editor->setTextCursor(back);
            m_upperCasing = false;
        }
        onTextEdited();
    });
    connect(m_editor, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (m_enabled && !m_upperCasing)
            refreshSuggestions();
    });
}

ProductsBulkSearchWidget::~ProductsBulkSearchWidget()
{
    // Removed first, since deleting the popup can send events that would otherwise pass through
    // eventFilter() of a panel being torn down.
    qApp->removeEventFilter(this);
    if (m_list)
        delete m_list.data();
}

VDPopupBox *ProductsBulkSearchWidget::suggestionList() const
{
    return m_list;
}

QWidget *ProductsBulkSearchWidget::applyButton() const
{
    return m_apply;
}

QWidget *ProductsBulkSearchWidget::clearButton() const
{
    return m_clear;
}

QWidget *ProductsBulkSearchWidget::closeButton() const
{
    return m_close;
}

// Puts the panel over the field, lining up their left edges, or their right ones in a
// right-to-left layout. No layout manages the panel, so eventFilter() calls this again when the
// window is resized.
void ProductsBulkSearchWidget::place()
{
    if (!m_field)
        return;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QPoint topLeft = m_field->mapTo(window(), QPoint(0, 0));
    const int x = rtl ? topLeft.x() + m_field->width() - width() : topLeft.x();
    // The panel begins with kBulkMargin of empty space, so moving up by two margins sets the box
    // one margin above the field: a field at y 100 gives panel y 60 and box y 80. Neither
    // coordinate goes below zero.
    move(std::max(0, x), std::max(0, topLeft.y() - kBulkMargin - kBulkMargin));
    // The buttons are children of the box, so their positions count from its corner and leave the
    // outer margin out.
    const QRect inner(0, 0, boxWidth, boxHeight);
    const int side = 6;
    const int buttonsX = rtl ? inner.left() + side : inner.right() - side - m_close->width();
    m_close->move(buttonsX, inner.top() + side);
    m_clear->move(buttonsX, inner.top() + side + m_close->height());
    const int applyX = rtl ? inner.left() + 10 : inner.right() - 10 - m_apply->width();
    m_apply->move(applyX, inner.bottom() - 10 - m_apply->height());
    m_close->raise();
    m_clear->raise();
    m_apply->raise();
}

void ProductsBulkSearchWidget::onTextEdited()
{
    if (m_upperCasing)
        return;
    const QString text = m_editor->toPlainText();
    // New text turns suggestions back on after Escape; a signal that brings the same non-empty
    // text leaves them off.
    if (text.isEmpty() || text != m_lastText) {
        m_enabled = true;
        m_lastText = text;
    }
    if (m_enabled)
        refreshSuggestions();
}

// Gives the part of the word left of the caret, searching back to a space or newline: "AB1 CD2"
// with the caret at 6 gives "CD". It is empty at a line's start, after a space and for a plain
// number.
QString ProductsBulkSearchWidget::filterAt(const QString &text, int caret)
{
    caret = std::clamp(caret, 0, int(text.size()));
    const QString head = text.left(caret);
    if (head.isEmpty() || head.endsWith(QLatin1Char('\n')))
        return {};
    qsizetype start = head.size();
    while (start > 0 && head.at(start - 1) != QLatin1Char(' ') && head.at(start - 1) != QLatin1Char('\n'))
        --start;
    const QString word = head.mid(start);
    if (word.isEmpty() || bulkIsNumber(word))
        return {};
    return word.trimmed();
}

// Replaces the caret's whole line, not just the word, with the code. At the end of the text it
// also opens a new line: "AAA\nBB" with "BB12" gives "AAA\nBB12\n" and caret 9.
ProductsBulkSearchWidget::Choice ProductsBulkSearchWidget::chooseCode(const QString &text, int caret,
                                                                      const QString &code)
{
    caret = std::clamp(caret, 0, int(text.size()));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (caret == text.size()) {
        lines.removeLast();
        const QString head = lines.join(QLatin1Char('\n'));
        const QString out = (head.isEmpty() ? QString() : head + QLatin1Char('\n')) + code + QLatin1Char('\n');
        return {out, int(out.size())};
    }
    int start = 0;
    int at = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (caret <= start + lines.at(i).size()) {
            at = i;
            break;
        }
        start += int(lines.at(i).size()) + 1;
    }
    // Blank lines before and after the chosen one are dropped, and no newline is added at the end.
    QStringList kept;
    for (int i = 0; i < at; ++i)
        if (!lines.at(i).isEmpty())
            kept << lines.at(i);
    const int before = int(kept.join(QLatin1Char('\n')).size());
    kept << code;
    for (int i = at + 1; i < lines.size(); ++i)
        if (!lines.at(i).isEmpty())
            kept << lines.at(i);
    const QString out = kept.join(QLatin1Char('\n'));
    // The caret lands right after the code. With "AA" before it and the code "XY1" that is 2 + 1
    // for the newline + 3 = 6; with nothing before, there is no newline to count.
    const int newCaret = (before == 0 ? 0 : before + 1) + int(code.size());
    return {out, std::clamp(newCaret, 0, int(out.size()))};
}

// The caret is given in the editor's coordinates and the result is an offset from the editor's
// corner. With room below, a caret whose bottom is 29 gives y 38. Right-to-left puts the list's
// right edge contentInset before the caret, instead of its left edge after it.
QPoint ProductsBulkSearchWidget::listOffset(const QRect &caret, const QSize &editor, int listWidth, bool rtl)
{
    // Under the caret's line; a caret scrolled past the editor's bottom keeps the list at it.
    const int y = std::min(caret.bottom() + 1, editor.height() - contentInset) + 8;
    const int x = rtl ? caret.left() - contentInset - listWidth : caret.left() + contentInset;
    return {x, std::max(0, y)};
}

void ProductsBulkSearchWidget::refreshSuggestions()
{
    const QTextCursor cursor = m_editor->textCursor();
    const QString text = m_editor->toPlainText();
    const bool atEmptyLastLine =
        cursor.position() == text.size() && (text.isEmpty() || text.endsWith(QLatin1Char('\n')));
    if (text.isEmpty() || atEmptyLastLine || cursor.hasSelection() || !isVisible()) {
        hideSuggestions();
        return;
    }
    m_filter = filterAt(text, cursor.position());
    // With an empty filter no code is listed, rather than all of them.
    m_listed.clear();
    if (!m_filter.isEmpty())
        for (const QString &code : std::as_const(m_partcodes))
            if (StringAdvancedContains::containsQuery(code, m_filter))
                m_listed << code;
    if (!m_list)
        showSuggestions();
    if (!m_list)
        return;
    QList<QWidget *> rows;
    QPointer<ProductsBulkSearchWidget> self(this);
    for (const QString &code : std::as_const(m_listed)) {
        VDDropDownTileDataEntity entity;
        entity.title = code;
        entity.onTap = [self, code](const QVariant &) {
            if (self)
                self->choose(code);
        };
        auto *tile = new VDDropDownTile(entity);
        tile->setSearchText(m_filter);
        // Focus stays in the editor, so typing goes on while the list is open.
        tile->setFocusPolicy(Qt::NoFocus);
        rows << tile;
    }
    m_list->setRows(rows);
    for (int i = 0; i < rows.size(); ++i)
        connect(static_cast<VDDropDownTile *>(rows.at(i)), &VDButtonBase::hoverChanged, this, [this, i](bool on) {
            if (on)
                setHighlighted(i);
        });
    // The first match is highlighted so that Enter takes it. With no match nothing is, and
    // eventFilter() leaves Enter and the arrows to the editor.
    setHighlighted(m_listed.isEmpty() ? std::nullopt : std::optional<int>(0));
    m_list->reposition();
}

void ProductsBulkSearchWidget::showSuggestions()
{
    if (m_list)
        return;
    const VDPopupBox::Look look = VDPopupBox::look(12, 20, 8, kBulkListMaxHeight);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QPointer<QPlainTextEdit> editor = m_editor;
    auto placement = [editor, rtl](const QRect &anchor, const QSize &window, const QSize &box) {
        if (!editor)
            return anchor.topLeft();
        // cursorRect() is relative to the viewport, so the viewport's position is added to get
        // editor coordinates.
        const QRect caret = editor->cursorRect().translated(editor->viewport()->pos());
        const QPoint offset = listOffset(caret, editor->size(), box.width(), rtl);
        // Keeps the box inside the window's width: at window 1000 and box 260, x is at most 740. A
        // box wider than the window starts at 0.
        const int x = std::clamp(anchor.left() + offset.x(), 0, std::max(0, window.width() - box.width()));
        return QPoint(x, anchor.top() + offset.y());
    };
    m_list = new VDPopupBox(m_editor, look, placement);
    m_list->setObjectName(QStringLiteral("bulkSearchSuggestions"));
    m_list->setBoxWidth(kBulkListWidth);
    connect(m_list, &VDPopupBox::outsidePressed, this, [this](const QPoint &global) {
        if (!m_editor->rect().contains(m_editor->mapFromGlobal(global)))
            hideSuggestions();
    });
}

// With no list open this just clears the choice state; the caret is moved only when dismiss()
// returns true.
void ProductsBulkSearchWidget::hideSuggestions()
{
    m_highlighted.reset();
    m_listed.clear();
    if (!VDPopupBox::dismiss(m_list))
        return;
    // The caret goes to the end of the text once the list is gone.
    QTimer::singleShot(0, this, [this] {
        QTextCursor c = m_editor->textCursor();
        c.movePosition(QTextCursor::End);
        // The caret move emits cursorPositionChanged, which could open the list again, so
        // m_enabled is off for its duration and then gets back its former value, such as false
        // after Escape.
        const bool enabled = m_enabled;
        m_enabled = false;
        m_editor->setTextCursor(c);
        m_enabled = enabled;
    });
}

void ProductsBulkSearchWidget::setHighlighted(std::optional<int> index)
{
    m_highlighted = index;
    if (!m_list)
        return;
    const auto &rows = m_list->rows();
    for (int i = 0; i < rows.size(); ++i)
        if (auto *tile = qobject_cast<VDDropDownTile *>(rows.at(i).data()))
            tile->setHighlighted(index && *index == i);
}

void ProductsBulkSearchWidget::choose(const QString &code)
{
    // The code may refer into m_listed, as it does when Enter is pressed, and the calls below can
    // clear that list. It is therefore read only here, before the text changes.
    const Choice choice = chooseCode(m_editor->toPlainText(), m_editor->textCursor().position(), code);
    m_enabled = false;
    m_editor->setPlainText(choice.text);
    QTextCursor c = m_editor->textCursor();
    c.setPosition(choice.caret);
    m_editor->setTextCursor(c);
    m_lastText = choice.text;
    // Comes after the text and caret changes, because their signals can fill the list again.
    hideSuggestions();
    m_editor->setFocus();
}

void ProductsBulkSearchWidget::clearAll()
{
    m_editor->clear();
    m_filters.setPinnedProducts(ProductPins::cleared(m_filters.pinnedProducts()));
    hideSuggestions();
    QTimer::singleShot(25, this, [this] {
        if (!m_editor->hasFocus())
            m_editor->setFocus();
    });
}

// Works only on its arguments and the shared controllers, because apply() runs it when the panel
// may no longer exist. Without a pins value in the result the current pins stay; codes not found
// are named in one warning, joined as in "A1, B2".
ProductsBulkPinning::Result ProductsBulkSearchWidget::applyText(FiltersController &filters, const QString &text)
{
    const ProductsBulkPinning::Result result =
        ProductsBulkPinning::apply(text, ProductsController::instance().products().values(),
                                   SettingsController::instance().productSidebar(), filters.pinnedProducts());
    if (result.pins)
        filters.setPinnedProducts(*result.pins);
    if (!result.unmatched.isEmpty()) {
        const QString body = Tr::constantPartCodesNotFoundValue(result.unmatched.join(QStringLiteral(", ")));
        showNotification(NotificationModel(NotificationType::warning, {.body = body}));
    }
    return result;
}

void ProductsBulkSearchWidget::apply()
{
    // Text and page are copied before m_onClose(), which may destroy the panel. The timer then
    // uses qApp as its context, since one tied to the panel would be cancelled along with it.
    const QString text = m_editor->toPlainText();
    const QString page = FiltersManagerController::instance().currentPage();
    hideSuggestions();
    if (m_onClose)
        m_onClose();
    // The pins change once the panel is gone (on the page's state of that moment).
    QTimer::singleShot(0, qApp, [page, text] { applyText(FiltersController::instance(page), text); });
}

bool ProductsBulkSearchWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    // Positions are compared in global coordinates because the pressed widget may be anywhere in
    // the application. The press isn't consumed here, so it can still reach its target.
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        // A press outside the card closes it, unless a suggestion list was open: then only the list.
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        const bool insideList = m_list && m_list->isVisible() && m_list->rect().contains(m_list->mapFromGlobal(global));
        if (!rect().contains(mapFromGlobal(global)) && !insideList) {
            if (m_list) {
                hideSuggestions();
            } else if (m_onClose) {
                // Deferred so that closing doesn't destroy the panel inside its own event filter.
                QTimer::singleShot(0, this, [this] {
                    if (m_onClose)
                        m_onClose();
                });
            }
        }
    }
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // All three must hold before m_highlighted is dereferenced and used as an index into
        // m_listed; otherwise arrows and Enter go on to the editor.
        const bool listed = m_list && m_highlighted && !m_listed.isEmpty();
        if (ke->key() == Qt::Key_Space && (ke->modifiers() & Qt::ControlModifier)) {
            m_enabled = true;
            refreshSuggestions();
            return true;
        }
        switch (ke->key()) {
        // Consumed even when no list is open. Suggestions then stay off until the text changes or
        // Ctrl+Space is pressed.
        case Qt::Key_Escape:
            m_enabled = false;
            hideSuggestions();
            return true;
        case Qt::Key_Down:
            if (!listed)
                break;
            // Wraps at the bottom: with three rows, 2 goes to 0.
            setHighlighted(*m_highlighted + 1 >= m_listed.size() ? 0 : *m_highlighted + 1);
            if (*m_highlighted == 0)
                m_list->scrollToTop();
            else
                m_list->scrollRowIntoView(*m_highlighted, 8);
            return true;
        case Qt::Key_Up:
            if (!listed)
                break;
            // Wraps at the top: with three rows, 0 goes to 2.
            setHighlighted(*m_highlighted > 0 ? *m_highlighted - 1 : int(m_listed.size()) - 1);
            if (*m_highlighted == m_listed.size() - 1)
                m_list->scrollToBottom();
            else
                m_list->scrollRowIntoView(*m_highlighted, 8);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!listed)
                break;
            choose(m_listed.at(*m_highlighted));
            return true;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}
