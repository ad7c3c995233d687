/*
 * Joins a search field to a page's search text, a popup list of suggestions and a sliding filter
 * panel. Typing refreshes the list at once but reaches the page only after a pause, while a change
 * made by the page is copied back into the field. The list lives while the field has focus, makes
 * its rows in batches as they are needed, and is driven from eventFilter() by keys and presses.
 * The panel is a child of the window, follows its size, and deletes itself after running out.
 */
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"

#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/vd_fade_effect.h"
#include "widgets/base/plain_label.h"
#include "constants/app_type_scale.h"
#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_button_base.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/custom/vd_selection_area.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

using namespace VDKitPalette;

namespace {
constexpr int kListGap = 8;
constexpr int kRowMargin = 10;
constexpr int kPanelPadding = 10;
// How far the panel sits beyond its resting place when its slide begins.
constexpr int kPanelShift = 30;
// Rows made at once: more than the tallest list shows, so that only a scroll makes more.
constexpr int kRowsPerBatch = 30;

// Keeps the order of the suggestions, so an index found among the titles is also the index of the
// suggestion.
QStringList suggestionTitles(const QList<VDSearchSuggestion> &suggestions)
{
    QStringList titles;
    titles.reserve(suggestions.size());
    for (const VDSearchSuggestion &s : suggestions)
        titles.append(s.title);
    return titles;
}
} // namespace

// The compact filter icon button; active, it is tinted red inside a slowly pulsing glow.
class VDSearchBarFiltersButton final : public VDButtonBase {
public:
    explicit VDSearchBarFiltersButton(QWidget *parent) : VDButtonBase(parent)
    {
        setObjectName(QStringLiteral("searchBarFilters"));
        // A press must not take the focus from the search field, since losing it can close the
        // suggestion list.
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(34, 34);
        setToolTip(Tr::constantFilters());
        // One loop rises from 0 to 1 and falls back in 1600 ms, 800 ms each way, and repeats until
        // stopped.
        m_glow = new QVariantAnimation(this);
        m_glow->setStartValue(0.0);
        m_glow->setKeyValueAt(0.5, 1.0);
        m_glow->setEndValue(0.0);
        m_glow->setDuration(2 * 800);
        m_glow->setEasingCurve(QEasingCurve::InOutQuad);
        m_glow->setLoopCount(-1);
        connect(m_glow, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

    void setActive(bool active)
    {
        m_active = active;
        m_glow->stop();
        // The glow starts 300 ms late and checks the flag again, because the button may have been
        // switched off meanwhile. With the animation as the timer's context, the call is dropped
        // if the button is destroyed first.
        if (active)
            QTimer::singleShot(300, m_glow, [glow = m_glow, this] {
                if (m_active)
                    glow->start();
            });
        update();
    }
    [[nodiscard]] bool isActive() const { return m_active; }

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override
    {
        VDButtonLook look;
        if (m_active) {
            look.background = AppColors::withOpacity(styles().colors().errorColor, 0.15);
            look.border = AppColors::withOpacity(styles().colors().errorColor, 0.75);
            look.borderWidth = 0.75;
            look.icon = AppColors::withOpacity(styles().colors().errorColor, 0.85);
        } else {
            look.icon = styles().colors().mutedTextColor;
        }
        // Has to follow the branches above, as the tint is made from the icon colour they choose.
        if (state.hovered || state.pressed)
            look.tint = AppColors::withOpacity(look.icon, 0.08);
        return look;
    }

    void paintContent(QPainter &p, const QRect &r, const VDButtonLook &look) override
    {
        if (m_active && m_glow->state() == QAbstractAnimation::Running) {
            // The ring's opacity follows the glow: half way up, 0.35 * 0.5 gives 0.175.
            const qreal v = m_glow->currentValue().toReal();
            p.setPen(QPen(AppColors::withOpacity(styles().colors().errorColor, 0.35 * v), 2));
            p.drawEllipse(QRectF(r).adjusted(1, 1, -1, -1));
        }
        p.setFont(iconFont(18));
        p.setPen(look.icon);
        p.drawText(r, Qt::AlignCenter, styles().icons().filter.glyph());
    }

private:
    bool m_active = false;
    QVariantAnimation *m_glow = nullptr;
};

// The side panel with the page's filters: full window height, slid in from the end side.
class VDSearchBarFiltersPanel final : public QWidget {
public:
    VDSearchBarFiltersPanel(QWidget *window, int width, const VDFiltersBuilder &builder, std::function<void()> close)
        : QWidget(window), m_width(width)
    {
        setObjectName(QStringLiteral("searchBarFiltersPanel"));
        // The side is chosen once, here; a later change of the window's direction doesn't move an
        // open panel.
        m_rtl = window->layoutDirection() == Qt::RightToLeft;
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
        auto *card = new QFrame(this);
        card->setObjectName(QStringLiteral("searchBarFiltersCard"));
        // A line in the shadow colour stands for the raised edge: the panel's fade is a graphics
        // effect already, and effects do not nest.
        card->setStyleSheet(
            QStringLiteral("#searchBarFiltersCard{background:%1;border-radius:8px;border:1px solid %2;}")
                .arg(AppColors::toCss(styles().colors().backgroundColor),
                     AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, 0.25))));
        auto *cardBox = new QVBoxLayout(card);
        cardBox->setContentsMargins(0, 0, 0, 0);
        auto *scroll = BareScrollArea::make(card);
        scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
        scroll->viewport()->setAutoFillBackground(false);
        // The builder receives the close callback for the page's own controls. Without a builder
        // the panel opens with an empty body.
        QWidget *content = builder ? builder(nullptr, std::move(close)) : new QWidget;
        scroll->setWidget(new VDSelectionArea(content));
        cardBox->addWidget(scroll);
        outer->addWidget(card);
        m_opacity = new VDFadeEffect(this);
        // Fully transparent before show(), so nothing is seen until runIn() starts the fade.
        m_opacity->setOpacity(0);
        setGraphicsEffect(m_opacity);
        m_animation = new QVariantAnimation(this);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { apply(v.toReal()); });
        // Placed before it is shown, at the shifted starting position that a value of 0 gives.
        place();
        show();
    }

    void setPanelWidth(int width)
    {
        m_width = width;
        place();
    }
    void runIn()
    {
        m_animation->setDirection(QAbstractAnimation::Forward);
        m_animation->setDuration(VDInPageSearchBarWidget::panelInMs);
        m_animation->start();
    }
    // Runs the panel out, then calls done.
    void runOut(std::function<void()> done)
    {
        m_animation->stop();
        m_animation->setDirection(QAbstractAnimation::Backward);
        m_animation->setDuration(VDInPageSearchBarWidget::panelOutMs);
        m_animation->setCurrentTime(qRound(m_value * VDInPageSearchBarWidget::panelOutMs));
        // Connected only when the panel leaves, so the end of the running in never calls done. A
        // second call would add a second connection; hideFilters() prevents that by letting go of
        // the panel first.
        connect(m_animation, &QAbstractAnimation::finished, this, [done = std::move(done)] { done(); });
        m_animation->start();
    }
    [[nodiscard]] qreal value() const { return m_value; }

    // In a window 1200 wide, a panel of 400 rests at x = 800; it starts at 830 for value 0 and
    // passes 815 at 0.5. From right to left it rests at 0 and starts at -30.
    void place()
    {
        const QWidget *w = parentWidget();
        const int x = m_rtl ? 0 : w->width() - m_width;
        const int shift = qRound(kPanelShift * (1 - m_value)) * (m_rtl ? -1 : 1);
        setGeometry(x + shift, 0, m_width, w->height());
    }

private:
    void apply(qreal v)
    {
        // Stored first, because place() works out the shift from it.
        m_value = v;
        m_opacity->setOpacity(v);
        place();
    }

    int m_width;
    bool m_rtl = false;
    qreal m_value = 0;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    QVariantAnimation *m_animation = nullptr;
};

VDInPageSearchBarWidget::VDInPageSearchBarWidget(QBindable<std::optional<QString>> pageSearchText,
                                                 VDInPageSearchBarOptions options, QWidget *parent)
    : QWidget(parent), m_pageText(pageSearchText), m_options(std::move(options))
{
    setObjectName(QStringLiteral("VDInPageSearchBarWidget"));
    m_titleSearch.setTitles(suggestionTitles(m_options.suggestions));
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_field = new textfields::VDTextField(1, this);
    m_field->setFixedWidth(m_options.width);
    VDTextFieldStyle style = m_field->fieldStyle();
    style.filled = true;
    style.contentPadding = QMargins(14, 12, 14, 11);
    m_field->setFieldStyle(style);
    m_field->setHintText(Tr::textFieldHintTextSearch() + QLatin1Char(' ') + m_options.label);
    m_field->setShowClearButton(true);

    // Layouts mirror their items but not their margins.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto *prefix = new QWidget;
    auto *prefixRow = new QHBoxLayout(prefix);
    prefixRow->setContentsMargins(rtl ? AppSpacing::itemGap : AppSpacing::groupGap, 0,
                                  rtl ? AppSpacing::groupGap : AppSpacing::itemGap, 0);
    auto *searchIcon = PlainLabel::make(styles().icons().search.glyph(), prefix);
    searchIcon->setFont(iconFont(AppTypeScale::control));
    // The app's style sheet names the text family for every widget: the glyph needs its own.
    searchIcon->setStyleSheet(QStringLiteral("font-family: \"%1\"; %2")
                                  .arg(AppFonts::iconFamily(), AppTypeScale::fontSizeCss(AppTypeScale::control)));
    VDKitPalette::setTextColor(searchIcon, styles().colors().mutedTextColor);
    prefixRow->addWidget(searchIcon);
    for (QWidget *w : std::as_const(m_options.leadingWidgets)) {
        // Widgets handed in by the page must not take the focus from the field when pressed.
        w->setFocusPolicy(Qt::NoFocus);
        prefixRow->addWidget(w);
    }
    m_field->setPrefix(prefix);

    auto *suffix = new QWidget;
    suffix->setFocusPolicy(Qt::NoFocus);
    auto *suffixRow = new QHBoxLayout(suffix);
    suffixRow->setContentsMargins(rtl ? AppSpacing::inlineGap : 0, 0, rtl ? 0 : AppSpacing::inlineGap, 0);
    for (QWidget *w : std::as_const(m_options.trailingWidgets)) {
        w->setFocusPolicy(Qt::NoFocus);
        suffixRow->addWidget(w);
    }
    if (m_options.filtersButtonFactory) {
        // The page's button may keep this callback longer than the search bar lives, hence the
        // guarded pointer.
        QPointer<VDInPageSearchBarWidget> self(this);
        // A factory takes precedence: the built-in button is made only when there is none and
        // showFiltersButton is set.
        m_customFiltersButton = m_options.filtersButtonFactory(
            [self] {
                if (self)
                    self->showFilters();
            },
            suffix);
        suffixRow->addWidget(m_customFiltersButton);
    } else if (m_options.showFiltersButton) {
        m_filtersButton = new VDSearchBarFiltersButton(suffix);
        m_filtersButton->setActive(m_options.filtersActive);
        connect(m_filtersButton, &QAbstractButton::clicked, this, &VDInPageSearchBarWidget::showFilters);
        suffixRow->addWidget(m_filtersButton);
    }
    m_field->setSuffix(suffix);
    m_field->lineEdit()->setToolTip(
        PlainLabel::toolTip(styles().shortcuts().generateShortcut(QStringLiteral("K"), false, true)));
    box->addWidget(m_field);

    m_debounce = new QTimer(this);
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(debounceMs);
    // Writing the value also notifies onPageText(), which finds the same text in the field and
    // only moves the cursor.
    connect(m_debounce, &QTimer::timeout, this, [this] { m_pageText.setValue(m_searchText); });

    // Set before the signal is connected, so the starting text counts neither as typing nor as a
    // reason to start the pause.
    m_field->controller()->setText(m_pageText.value().value_or(QString()));
    connect(m_field->controller(), &VDTextController::textChanged, this, &VDInPageSearchBarWidget::onFieldText);
    connect(m_field, &VDTextFieldBase::cleared, this, [this] {
        // A pending write would put the old text back into the page after it was cleared.
        m_debounce->stop();
        m_pageText.setValue(std::nullopt);
    });
    connect(m_field, &VDTextFieldBase::inputFocusChanged, this, [this](bool focused) {
        if (focused) {
            // Any earlier list goes first, because showSuggestions() does nothing while one
            // exists.
            hideSuggestions();
            showSuggestions();
            return;
        }
        giveFocusBack();
        // A press on the list can itself take the focus from the field; closing the list then
        // would remove the row before its press is handled.
        if (!(m_pointerOverList && m_tappedInList))
            hideSuggestions();
    });
    // Lets eventFilter() see arrows, Enter and Escape before the line edit does.
    m_field->lineEdit()->installEventFilter(this);
    m_pageNotifier = m_pageText.addNotifier([this] { onPageText(); });

    if (m_options.onRegisterHide) {
        // The page may call the registered function after the search bar is gone, and it then does
        // nothing.
        QPointer<VDInPageSearchBarWidget> self(this);
        m_options.onRegisterHide([self] {
            if (self)
                self->hideFilters();
        });
    }
}

VDInPageSearchBarWidget::~VDInPageSearchBarWidget()
{
    m_debounce->stop();
    if (m_list)
        delete m_list.data();
    // The panel belongs to the window and would otherwise outlive the search bar. One that is
    // already running out is no longer held here and deletes itself.
    if (m_panel)
        delete m_panel.data();
}

// The signal's value is not read: each change of it is a request for focus, and a field that
// already has the focus ignores it.
void VDInPageSearchBarWidget::setFocusSignal(QBindable<bool> focusSignal)
{
    m_focusSignal = focusSignal;
    m_focusNotifier = m_focusSignal.addNotifier([this] {
        if (!m_field->inputHasFocus())
            m_field->focusInput();
    });
}

void VDInPageSearchBarWidget::setSuggestions(const QList<VDSearchSuggestion> &suggestions)
{
    m_options.suggestions = suggestions;
    // The matcher returns positions in this list, so it must be given the same suggestions as the
    // options hold.
    m_titleSearch.setTitles(suggestionTitles(suggestions));
    rebuildRows();
}

void VDInPageSearchBarWidget::setFiltersActive(bool active)
{
    m_options.filtersActive = active;
    // Only the built-in button is told; a button from the factory has to follow the state by
    // itself.
    if (m_filtersButton)
        m_filtersButton->setActive(active);
}

QWidget *VDInPageSearchBarWidget::filtersButton() const
{
    // Null when the options ask for neither kind of button.
    return m_customFiltersButton ? m_customFiltersButton : m_filtersButton;
}

QWidget *VDInPageSearchBarWidget::filtersPanel() const
{
    return m_panel;
}

bool VDInPageSearchBarWidget::isListShown() const
{
    return m_list && m_list->isVisible();
}

bool VDInPageSearchBarWidget::isDebouncePending() const
{
    return m_debounce->isActive();
}

int VDInPageSearchBarWidget::listMaxHeight(int windowHeight)
{
    // A window 500 high leaves 300 for the list; from 600 upwards it stays at 400.
    return std::min(400, windowHeight - 200);
}

int VDInPageSearchBarWidget::panelWidthFor(int windowWidth) const
{
    const int w = qRound(m_options.filtersWidthFactor * windowWidth);
    // std::clamp needs its lower bound not to exceed the upper one, so the minimum wins if the
    // options cross. With a factor of 0.3, a window of 1000 and limits of 320 and 480, the 300
    // becomes 320.
    return std::clamp(w, m_options.filtersMinWidth, std::max(m_options.filtersMinWidth, m_options.filtersMaxWidth));
}

QList<VDDropDownTile *> VDInPageSearchBarWidget::tiles() const
{
    return VDDropDownTile::rowsOf(m_list);
}

void VDInPageSearchBarWidget::onFieldText(const QString &text)
{
    // The page gets the text as typed (the match folds it). A field emptied by deleting holds no
    // query: the page hears it at once, without the pause that waits for more keystrokes.
    m_searchText = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    if (m_searchText) {
        // Starting a running timer restarts it, so the page hears only the text left standing
        // after the last keystroke.
        m_debounce->start();
    } else {
        m_debounce->stop();
        m_pageText.setValue(std::nullopt);
    }
    // The list doesn't wait for the pause: it follows each change of the text.
    rebuildRows();
}

void VDInPageSearchBarWidget::onPageText()
{
    // The page's value is the newer one, and a pending write of typed text would overwrite it.
    m_debounce->stop();
    const QString text = m_pageText.value().value_or(QString());
    // Text that differs came from outside and replaces the field's. Equal text is usually the
    // field's own write coming back, and setting it again would be pointless, so just the cursor
    // goes to the end.
    if (m_field->text() != text)
        m_field->controller()->setText(text);
    else
        m_field->controller()->setCursorPosition(int(text.size()));
}

void VDInPageSearchBarWidget::giveFocusBack()
{
    if (m_options.parentFocusScope)
        m_options.parentFocusScope->setFocus(Qt::OtherFocusReason);
}

void VDInPageSearchBarWidget::showSuggestions()
{
    if (m_list)
        return;
    // Clears what the previous list left behind, so Enter can't choose a row of a list that is
    // gone.
    m_current.reset();
    m_totalLength = 0;
    m_focusedIndex.reset();
    m_pointerOverList = false;
    const VDPopupBox::Look look = VDPopupBox::look(14, 14, kRowMargin, listMaxHeight(window()->height()));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int width = m_options.width;
    auto placement = [rtl, width](const QRect &anchor, const QSize &, const QSize &) {
        // QRect::right() is the last pixel inside, hence the 1: an anchor at 100 with width 300
        // has right 399, and a list of 300 starts at 399 + 1 - 300 = 100.
        const int x = rtl ? anchor.right() + 1 - width : anchor.left();
        return QPoint(x, anchor.bottom() + 1 + kListGap);
    };
    auto *list = new VDPopupBox(m_field, look, placement);
    // Assigned before rebuildRows(), which returns at once while there is no list.
    m_list = list;
    list->setBoxWidth(width);
    connect(list, &VDPopupBox::outsidePressed, this, &VDInPageSearchBarWidget::hideSuggestions);
    connect(list, &VDPopupBox::insidePressed, this, [this] { m_tappedInList = true; });
    connect(list, &VDPopupBox::pointerInsideChanged, this, [this](bool inside) { m_pointerOverList = inside; });
    // Scrolled to within a screen of the last row made: the next rows are made.
    QScrollBar *bar = list->scrollArea()->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        // With a viewport of 400 and a maximum of 800, the next batch is made once the value
        // reaches 400. Asking for index rowCount() means the first row not yet made.
        if (m_list && value + m_list->scrollArea()->viewport()->height() >= bar->maximum())
            buildRowsThrough(m_list->rowCount());
    });
    rebuildRows();
}

void VDInPageSearchBarWidget::hideSuggestions()
{
    if (!VDPopupBox::dismiss(m_list))
        return;
    m_focusedIndex.reset();
}

// Finds the matches for the current text and brings the first batch of rows into line with them;
// later rows are left to buildRowsThrough().
void VDInPageSearchBarWidget::rebuildRows()
{
    if (!m_list)
        return;
    const QString query = m_searchText.value_or(QString()).trimmed();
    // A page that supplies its own search replaces the title search altogether, and receives the
    // trimmed query even when it is empty.
    if (m_options.suggestionsFor) {
        m_matches = m_options.suggestionsFor(query);
    } else {
        QList<qsizetype> kept = m_titleSearch.matches(query);
        // Read before the list is moved into the closure below.
        const qsizetype count = kept.size();
        // The hits hold positions and their own copy of the suggestions, so a suggestion is
        // fetched only when its row is needed and a later setSuggestions() doesn't shift them.
        m_matches = VDSearchSuggestionHits(
            count, [all = m_options.suggestions, kept = std::move(kept)](qsizetype i) { return all.at(kept.at(i)); });
    }
    m_rowsQuery = query;
    // The first batch of rows: those already made show their new matches, only the missing ones
    // are made and those past the batch go.
    const int count = int(std::min<qsizetype>(m_matches.size(), kRowsPerBatch));
    const QList<VDDropDownTile *> made = tiles();
    // Rows are reused only if all of them are tiles, as positions would not agree otherwise. Going
    // from 30 rows to 12 matches reuses 12 and drops 18; going on to 50 matches reuses those 12
    // and makes 18 more.
    const int reused = made.size() == m_list->rowCount() ? std::min(count, int(made.size())) : 0;
    for (int i = 0; i < reused; ++i) {
        VDDropDownTile *tile = made.at(i);
        tile->setEntity(rowEntity(i));
        tile->setSearchText(m_rowsQuery);
        // A reused tile may still carry the highlight of the previous query.
        tile->setHighlighted(std::nullopt);
    }
    m_list->replaceRowsAfter(reused, makeRows(reused, count));
    // After the frame: the first row is highlighted again for every new query.
    QTimer::singleShot(0, this, [this] {
        m_totalLength = int(m_matches.size());
        setFocusedIndex(m_matches.isEmpty() ? std::nullopt : std::optional<int>(0));
    });
}

VDDropDownTileDataEntity VDInPageSearchBarWidget::rowEntity(int index)
{
    QPointer<VDInPageSearchBarWidget> self(this);
    // Copied into the closures, so the row keeps its own suggestion after m_matches is replaced.
    const VDSearchSuggestion suggestion = m_matches.at(index);
    VDDropDownTileDataEntity entity;
    entity.title = suggestion.title;
    entity.value = suggestion.value;
    entity.onTap = [self, suggestion](const QVariant &) {
        if (self)
            self->choose(suggestion);
    };
    if (m_options.rowSuffix)
        entity.suffix <<
            [rowSuffix = m_options.rowSuffix, suggestion](QWidget *row) { return rowSuffix(suggestion, row); };
    return entity;
}

QList<QWidget *> VDInPageSearchBarWidget::makeRows(int from, int to)
{
    // The rows are handed to the list by the caller; their numbers continue from those already
    // made, so that a row's place in the list equals its index in m_matches.
    QList<QWidget *> rows;
    // The list is as wide as the field says: a row's label is measured only when it may not fit.
    const int shownWidth = m_list ? m_list->narrowestRowWidth() : 0;
    for (int i = from; i < to; ++i) {
        auto *tile = new VDDropDownTile(rowEntity(i));
        tile->setShownWidth(shownWidth);
        tile->setSearchText(m_rowsQuery);
        // The press is taken in eventFilter(), which chooses the row before the tile sees it.
        tile->installEventFilter(this);
        // The captured index stays right when the tile is reused, because reuse changes its
        // content and not its place.
        connect(tile, &VDButtonBase::hoverChanged, this, [this, i](bool hovered) {
            if (hovered)
                setFocusedIndex(i);
        });
        rows << tile;
    }
    return rows;
}

void VDInPageSearchBarWidget::buildRowsThrough(int index)
{
    if (!m_list)
        return;
    const int built = m_list->rowCount();
    const int total = int(m_matches.size());
    if (index < built || built >= total)
        return;
    // Makes at least a whole batch and at least up to the index asked for, within the total. With
    // 30 of 100 made, index 30 builds up to 60 and index 75 builds up to 76.
    m_list->appendRows(makeRows(built, std::min(total, std::max(index + 1, built + kRowsPerBatch))));
}

void VDInPageSearchBarWidget::setFocusedIndex(std::optional<int> index)
{
    // The row must exist before it can be highlighted, and an arrow key can step past the last one
    // made.
    if (index)
        buildRowsThrough(*index);
    m_focusedIndex = index;
    // Remembered for Enter, which chooses this suggestion without looking at the rows.
    if (VDDropDownTile::highlightOnly(tiles(), index))
        m_current = m_matches.at(*index);
    // Only a move by key scrolls. Scrolling on hover would slide another row under the pointer and
    // highlight that one in turn.
    if (index && m_keyboardMove && m_list) {
        m_list->scrollRowIntoView(*index, kRowMargin);
        m_keyboardMove = false;
    }
    emit rowHighlighted(index);
}

// Takes the suggestion by value, since the writes below can rebuild m_matches while it is still
// needed.
void VDInPageSearchBarWidget::choose(VDSearchSuggestion suggestion)
{
    QPointer<VDInPageSearchBarWidget> self(this);
    // Goes to the page directly, without the typing pause. Whatever listens to it may destroy this
    // search bar, so the guarded pointer is checked before any member is touched.
    m_pageText.setValue(suggestion.title);
    if (!self)
        return;
    m_field->controller()->setText(suggestion.title);
    if (m_options.onSelected)
        m_options.onSelected(suggestion.value);
    // The selection callback can also end the search bar's life, hence the second check.
    if (self)
        hideSuggestions();
}

void VDInPageSearchBarWidget::showFilters()
{
    // One panel at a time: while it is open, another request changes nothing.
    if (m_panel)
        return;
    QWidget *w = window();
    m_panelWidth = panelWidthFor(w->width());
    QPointer<VDInPageSearchBarWidget> self(this);
    auto close = [self] {
        // On the next turn: the panel's own button is still handling its press.
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->hideFilters();
        });
    };
    auto *panel = new VDSearchBarFiltersPanel(w, m_panelWidth, m_options.filtersBuilder, close);
    m_panel = panel;
    // Below the notifications, so that they stay on top of the panel.
    if (auto *notifications =
            w->findChild<QWidget *>(QStringLiteral("NotificationCenterColumn"), Qt::FindDirectChildrenOnly))
        panel->stackUnder(notifications);
    else
        panel->raise();
    // An open suggestion list stays above the panel that was just put on top.
    if (m_list)
        m_list->raise();
    // Needed for the window's resize events, from which the panel takes its width and height.
    w->installEventFilter(this);
    // Starts on the next turn of the event loop, and not at all if the panel is gone by then.
    QTimer::singleShot(0, panel, [panel] { panel->runIn(); });
}

void VDInPageSearchBarWidget::hideFilters()
{
    if (!m_panel)
        return;
    VDSearchBarFiltersPanel *panel = m_panel;
    // Let go before the animation, so a repeated call returns early and showFilters() can open a
    // new panel while this one is still leaving.
    m_panel = nullptr;
    window()->removeEventFilter(this);
    // A leaving panel lets clicks through to the page beneath it.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel->runOut([panel] { panel->deleteLater(); });
}

// Serves three kinds of watched object: the window for resizing, the suggestion rows for presses
// and the line edit for keys. Returning true keeps the event from its receiver.
bool VDInPageSearchBarWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::Resize && m_panel) {
        m_panelWidth = panelWidthFor(window()->width());
        m_panel->setPanelWidth(m_panelWidth);
    }
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<VDDropDownTile *>(watched)) {
        // A row is chosen as soon as it is pressed.
        const QList<VDDropDownTile *> rows = tiles();
        // A row's place among the tiles is its index in m_matches; the range check covers a row
        // that has no match behind it.
        const int i = int(rows.indexOf(static_cast<VDDropDownTile *>(watched)));
        if (i >= 0 && i < m_matches.size()) {
            // A copy, because choosing changes the text and with it the matches.
            const VDSearchSuggestion chosen = m_matches.at(i);
            choose(chosen);
            return true;
        }
    }
    if (watched == m_field->lineEdit() && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const bool hasRows = m_list && m_totalLength > 0;
        switch (ke->key()) {
        case Qt::Key_Escape:
            hideSuggestions();
            m_field->clearInputFocus();
            giveFocusBack();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
            // Without rows the key is not used up here and goes on to the line edit.
            if (!hasRows)
                break;
            // Tells setFocusedIndex() to scroll the row into view.
            m_keyboardMove = true;
            if (!m_focusedIndex)
                setFocusedIndex(0);
            else
                setFocusedIndex(
                    std::clamp(*m_focusedIndex + (ke->key() == Qt::Key_Down ? 1 : -1), 0, m_totalLength - 1));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!hasRows)
                break;
            if (m_current) {
                // Copied first, since the steps within choose() can lead to a new highlight that
                // overwrites m_current.
                const VDSearchSuggestion current = *m_current;
                choose(current);
            }
            // The list closes and the field gives up its focus even when no suggestion was
            // current.
            hideSuggestions();
            m_field->clearInputFocus();
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

VDPopupBox *VDInPageSearchBarWidget::suggestionList() const
{
    return m_list;
}
