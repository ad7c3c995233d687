/*
 * A drop-down list of countries and their phone codes, laid over a parent widget next to the field
 * it serves. It shows one of three stacked pages (loading, failed, list) according to the state of
 * the shared countries source, whose settled signal drives the change. Typing in the search field
 * rebuilds the rows from the full list, and place() then fits the popup to the new content. Key
 * presses in the search input and mouse presses anywhere in the application come through
 * eventFilter(). The outcome, a chosen country or the fallback, leaves through the m_close
 * callback.
 */
#include "phonecode_countries_suggestions_widget.h"

#include "widgets/base/plain_label.h"
#include "buttons/vd_buttons.h"
#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "l10n/text_accessors.h"
#include "widgets/base/vd_countries_source.h"
#include "functions/string_advanced_contains.h"
#include "shared/vd_kit_palette.h"
#include "textfields/vd_textfield.h"
#include "vd_country_flag_viewer_widget.h"
#include "vd_drop_down/vd_drop_down_tile.h"
#include "vd_pop_up_panel.h"
#include "vd_shimmer_box.h"
#include "widgets/base/no_result_found_widget.h"
#include "functions/failure_reason.h"
#include "functions/popup_layout.h"
#include "functions/text_case.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int minWidth = 300;
constexpr int maxHeight = 300;
constexpr int gap = 10;

// Made without a parent; the layout it is added to gives it one.
QWidget *placeholderRow()
{
    auto *row = new QWidget;
    row->setFixedHeight(26);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppSpacing::gap);
    auto *flag = new VDShimmerBox(4.5, row);
    flag->setFixedSize(26, 18);
    auto *bar = new VDShimmerBox(1000, row);
    bar->setFixedHeight(20);
    layout->addWidget(flag);
    layout->addWidget(bar, 1);
    return row;
}

} // namespace

// All three pages are built before the source is asked for anything, because showing a page and
// filling the list use their widgets.
PhonecodeCountriesSuggestionsWidget::PhonecodeCountriesSuggestionsWidget(
    QWidget *field, std::function<void(std::optional<CountryRemoteModel>)> close,
    std::optional<CountryRemoteModel> fallback, QWidget *overlay)
    : QFrame(overlay), m_field(field), m_close(std::move(close)), m_fallback(std::move(fallback))
{
    VDPopUpPanel::decorate(this, QStringLiteral("phonecodeCountries"));
    m_stack = new QStackedLayout(this);

    m_loading = new QWidget;
    auto *loading = new QVBoxLayout(m_loading);
    loading->setContentsMargins(AppSpacing::groupGap, AppSpacing::groupGap, AppSpacing::groupGap, AppSpacing::groupGap);
    loading->setSpacing(0);
    auto *searchBar = new VDShimmerBox(1000, m_loading);
    searchBar->setFixedHeight(28);
    loading->addWidget(searchBar);
    loading->addSpacing(AppSpacing::gap);
    for (int i = 0; i < 5; ++i) {
        loading->addSpacing(AppSpacing::iconGap);
        loading->addWidget(placeholderRow());
        loading->addSpacing(AppSpacing::iconGap);
    }
    m_stack->addWidget(m_loading);

    m_failed = new QWidget;
    auto *failed = new QVBoxLayout(m_failed);
    failed->setContentsMargins(AppSpacing::cardPadding, AppSpacing::cardPadding, AppSpacing::cardPadding,
                               AppSpacing::cardPadding);
    NoResultFoundWidget::Options empty;
    empty.imageSize = 120;
    empty.textSize = 15;
    // No load has failed yet, so there is no error to pass; onCountriesSettled() puts in the real
    // text before the page is shown.
    empty.message = failureText(nullptr);
    m_failedMessage = new NoResultFoundWidget(empty, m_failed);
    failed->addWidget(m_failedMessage, 0, Qt::AlignHCenter);
    failed->addSpacing(AppSpacing::controlPadding);
    auto *retryButton = new VDPrimaryTextButton(Tr::constantRetry(), m_failed);
    retryButton->setObjectName(QStringLiteral("phonecodeRetry"));
    retryButton->setFocusPolicy(Qt::NoFocus);
    retryButton->setOnPressed([this] { retry(); });
    failed->addWidget(retryButton, 0, Qt::AlignHCenter);
    m_stack->addWidget(m_failed);

    m_listPage = new QWidget;
    auto *list = new QVBoxLayout(m_listPage);
    list->setContentsMargins(0, AppSpacing::groupGap, 0, 0);
    list->setSpacing(0);
    m_search = new textfields::VDTextField(1, m_listPage);
    auto style = textfields::VDTextField::defaultStyle();
    style.filled = true;
    style.contentPadding = QMargins(14, 11, 14, 11);
    m_search->setFieldStyle(style);
    m_search->setHintText(Tr::textFieldHintTextSearch());
    m_search->setLabelText(Tr::textFieldHintTextSearch());
    m_search->setShowClearButton(true);
    auto *icon = PlainLabel::make(styles().icons().search.glyph());
    icon->setFont(AppFonts::iconFont(16));
    icon->setStyleSheet(QStringLiteral("color: %1; padding-left: 12px; padding-right: 6px;")
                            .arg(AppColors::toCss(styles().colors().mutedTextColor)));
    m_search->setPrefix(icon);
    connect(m_search, &VDTextFieldBase::changed, this, [this] { rebuildList(); });
    connect(m_search, &VDTextFieldBase::cleared, this, [this] { rebuildList(); });
    // Lets eventFilter() take Escape, the arrows and Enter before the line edit handles them.
    m_search->input()->installEventFilter(this);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(AppSpacing::groupGap, 0, AppSpacing::groupGap, 0);
    searchRow->addWidget(m_search);
    list->addLayout(searchRow);
    list->addSpacing(AppSpacing::controlPadding);
    m_scroll = VDPopUpPanel::listScrollArea(m_listPage);
    auto *rows = new QWidget;
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(AppSpacing::gap, AppSpacing::gap, AppSpacing::gap, AppSpacing::gap);
    m_rows->setSpacing(0);
    m_scroll->setWidget(rows);
    list->addWidget(m_scroll, 1);
    m_stack->addWidget(m_listPage);

    // Presses outside the list go to other widgets, so only a filter on the application sees them
    // all. The one on the overlay is for its resizes.
    qApp->installEventFilter(this);
    if (overlay)
        overlay->installEventFilter(this);
    auto &countries = VDCountriesSource::shared();
    // Connected before ensureLoaded(), so a result that settles during that call is not missed. A
    // source that had settled earlier may send no signal, hence the direct call below.
    connect(&countries, &VDCountriesSource::settled, this, &PhonecodeCountriesSuggestionsWidget::onCountriesSettled);
    countries.ensureLoaded();
    if (countries.state() == VDCountriesSource::State::loading)
        showView(View::loading);
    else
        onCountriesSettled();
}

PhonecodeCountriesSuggestionsWidget::~PhonecodeCountriesSuggestionsWidget()
{
    qApp->removeEventFilter(this);
}

QString PhonecodeCountriesSuggestionsWidget::failureText(const std::exception_ptr &error)
{
    return FailureReason::textFor(
        error, TextCase::sentenceCase(Tr::constantSomethingWentWrongPleaseCheckYourInternetConnectionAndRetry()));
}

void PhonecodeCountriesSuggestionsWidget::onCountriesSettled()
{
    auto &countries = VDCountriesSource::shared();
    if (countries.state() != VDCountriesSource::State::loaded) {
        m_failedMessage->setMessage(failureText(countries.failure()));
        showView(View::failed);
        return;
    }
    // The full list is kept here and never filtered in place, so a shorter query can bring
    // countries back.
    m_countries = countries.list();
    // The page is switched before the rows are built, since place() measures by the current view
    // and the search input must be on the current page to take focus.
    showView(View::list);
    rebuildList();
    m_search->focusInput();
    // Called from the constructor, this runs before the popup has been shown, so the focus is
    // asked for again once the event loop turns. With `this` as context the call is dropped if the
    // popup is deleted first.
    QTimer::singleShot(0, this, [this] { m_search->focusInput(); });
}

void PhonecodeCountriesSuggestionsWidget::retry()
{
    // Shown before the reload, so that a result settling at once is not covered by the loading
    // page. The result arrives through the settled signal connected in the constructor.
    showView(View::loading);
    VDCountriesSource::shared().reload();
}

void PhonecodeCountriesSuggestionsWidget::showView(View view)
{
    // Set before place(), which picks its way of measuring the height by it.
    m_view = view;
    m_stack->setCurrentWidget(view == View::loading ? m_loading : view == View::failed ? m_failed : m_listPage);
    place();
}

// An index out of range gives null.
VDDropDownTile *PhonecodeCountriesSuggestionsWidget::row(int index) const
{
    return m_tiles.value(index);
}

// Runs at each change of the search text and when a list has loaded. Afterwards m_filtered and
// m_tiles match index for index, which the arrow handlers rely on.
void PhonecodeCountriesSuggestionsWidget::rebuildList()
{
    const QString query = m_search->text().trimmed();
    m_filtered.clear();
    for (const auto &country : std::as_const(m_countries)) {
        // A code is found by its beginning, "+" included ("+97" finds "+971").
        if (query.isEmpty() || StringAdvancedContains::containsQuery(country.countryName, query)
            || StringAdvancedContains::containsQuery(country.phonecode, query))
            m_filtered.append(country);
    }
    // Deleting a tile also removes its item from the layout. The loop below clears what is left,
    // the stretch of the previous build, which would otherwise pile up with each search.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    while (auto *item = m_rows->takeAt(0))
        delete item;
    for (int i = 0; i < m_filtered.size(); ++i) {
        // Copied, because the callbacks below outlive this pass and m_filtered is cleared at the
        // next one.
        const CountryRemoteModel country = m_filtered[i];
        VDDropDownTileDataEntity entry;
        entry.iconWidget = [country](QWidget *parent) -> QWidget * {
            VDCountryFlagViewerParams flag;
            flag.countryIso2 = country.iso2;
            flag.country = country.countryName;
            return new VDCountryFlagViewerWidget(flag, parent);
        };
        entry.title = country.countryName;
        entry.suffix = {[code = country.phonecode](QWidget *parent) -> QWidget * {
            auto *label = PlainLabel::make(code, parent);
            label->setFont(VDKitPalette::font(AppTypeScale::body));
            label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
            return label;
        }};
        entry.value = i;
        entry.onTap = [this, country](const QVariant &) {
            if (m_close)
                m_close(country);
        };
        // The pointer and the arrow keys move the same highlight, so the arrows go on from the row
        // last pointed at.
        entry.onHover = [this, i](bool hovered) {
            if (hovered)
                setFocusedIndex(i);
        };
        auto *tile = new VDDropDownTile(entry);
        // Focus stays in the search input when a row is clicked; the arrow keys are handled only
        // when they arrive there.
        tile->setFocusPolicy(Qt::NoFocus);
        tile->setSearchText(query);
        m_rows->addWidget(tile);
        // Shown now, not after the event loop turns, so the list's height counts the row.
        tile->show();
        m_tiles.append(tile);
    }
    // Keeps a few rows at the top instead of spreading them over the height.
    m_rows->addStretch();
    // The first match is highlighted straight away, so Enter picks it without an arrow key. With
    // no match there is no index.
    m_focusedIndex = m_filtered.isEmpty() ? std::nullopt : std::optional<int>(0);
    setFocusedIndex(m_focusedIndex);
    place();
}

void PhonecodeCountriesSuggestionsWidget::setFocusedIndex(std::optional<int> index)
{
    m_focusedIndex = index;
    // An empty index equals no row, so it clears the highlight everywhere.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setHighlighted(index == i);
}

void PhonecodeCountriesSuggestionsWidget::handleArrowDown()
{
    if (m_filtered.isEmpty())
        return;
    // Stops at the last row rather than wrapping round: with 5 rows, from index 4 the result is
    // min(5, 4) = 4. Without an index it starts at 0.
    const int next = m_focusedIndex ? std::min(*m_focusedIndex + 1, static_cast<int>(m_filtered.size()) - 1) : 0;
    setFocusedIndex(next);
    m_scroll->ensureWidgetVisible(m_tiles[next], 0, 0);
}

void PhonecodeCountriesSuggestionsWidget::handleArrowUp()
{
    if (m_filtered.isEmpty())
        return;
    const int next = m_focusedIndex ? std::max(*m_focusedIndex - 1, 0) : 0;
    setFocusedIndex(next);
    m_scroll->ensureWidgetVisible(m_tiles[next], 0, 0);
}

// Does nothing when no country matches, so Enter cannot close the list on an empty result.
void PhonecodeCountriesSuggestionsWidget::handleArrowEnter()
{
    if (m_filtered.isEmpty() || !m_close)
        return;
    std::optional<CountryRemoteModel> chosen;
    if (m_focusedIndex)
        chosen = m_filtered.value(*m_focusedIndex);
    m_close(chosen);
}

// Sets the popup's geometry in the overlay's coordinates. The overlay must be an ancestor of the
// field, as mapTo() requires. Called after each change of page or rows and when the overlay is
// resized.
void PhonecodeCountriesSuggestionsWidget::place()
{
    QWidget *overlay = parentWidget();
    if (!overlay || !m_field)
        return;
    // Brings the layout up to date with the page just shown, before its sizes are read.
    m_stack->activate();
    const QRect box(m_field->mapTo(overlay, QPoint(0, 0)), m_field->size());
    // A field 200 wide gives a list of 300, one of 420 gives 420; an overlay only 280 wide limits
    // both to 280.
    const int width = std::min(std::max(box.width(), minWidth), overlay->width());
    // The rows scroll within the list's most height; the loading and failed views take the
    // height their lines need at the list's width.
    int wanted = 0;
    if (m_view == View::list) {
        // With a search field 40 high, rows of 180 give 12 + 40 + 10 + 180 = 242, while rows of
        // 600 are cut to 300 and scroll.
        wanted = std::min(maxHeight, 12 + m_search->sizeHint().height() + 10 + m_rows->sizeHint().height());
    } else {
        QWidget *page = m_stack->currentWidget();
        const QMargins frame = contentsMargins();
        // The page lies inside the frame, so its height is asked for at the inner width and the
        // frame's top and bottom are added back.
        const int inner = width - frame.left() - frame.right();
        wanted = (page->hasHeightForWidth() ? page->heightForWidth(inner) : page->sizeHint().height()) + frame.top()
                 + frame.bottom();
    }
    const DropListPlacement placement = placeDropList(wanted, overlay->height(), box.top(), box.bottom(), gap);
    m_above = placement.above;
    // Centred on the field but kept inside the overlay. The width never exceeds the overlay's, so
    // the upper bound is not below 0, as std::clamp needs. A field centred at 59 with a list of
    // 300 gives -91, so x becomes 0.
    const int x = std::clamp(box.center().x() - width / 2, 0, overlay->width() - width);
    setGeometry(x, placement.top, width, placement.height);
}

bool PhonecodeCountriesSuggestionsWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Handled keys return true and never reach the line edit. With no match, the arrows and Enter
    // break out and go on to it as usual, while Escape still closes with the fallback.
    if (watched == m_search->input() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
            if (m_close)
                m_close(m_fallback);
            return true;
        case Qt::Key_Up:
            if (m_filtered.isEmpty())
                break;
            handleArrowUp();
            return true;
        case Qt::Key_Down:
            if (m_filtered.isEmpty())
                break;
            handleArrowDown();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_filtered.isEmpty())
                break;
            handleArrowEnter();
            return true;
        default: break;
        }
    }
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    // A closed list waiting for deletion no longer reacts to clicks.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && isVisible()) {
        auto *target = static_cast<QWidget *>(watched);
        // Presses in another window neither close the list nor move the focus.
        if (target->window() == window()) {
            if (isAncestorOf(target) || target == this) {
                // Put off until the press has been dealt with, so that the press itself cannot
                // take the focus away again.
                QTimer::singleShot(0, m_search, [search = m_search] { search->focusInput(); });
            } else if (m_close && !m_closing) {
                // One press can come here more than once: through the application's filter,
                // through the overlay's, and again for each parent it is passed up to. The flag
                // lets only the first one close.
                m_closing = true;
                // Copied to locals because the callback may delete this popup and its members with
                // it. Nothing of the object is touched after the call, and returning false lets
                // the press still reach the widget under the pointer.
                auto close = m_close;
                auto fallback = m_fallback;
                close(fallback);
                return false;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}
