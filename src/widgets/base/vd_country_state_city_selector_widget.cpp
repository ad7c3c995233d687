/*
 * Runs three dependent fields over one countries list, switching a stack between a loading, a
 * failed and a fields page. Each level has a current choice, which the callbacks report, and a
 * held one, taken when its field gains the focus and used to put the name back after the focus
 * leaves. Focus and text changes feed refreshOptions, which builds a floating panel of rows; a
 * click on a row goes to chooseOption, which stores the choice, clears the levels below if it
 * changed and moves the focus on. One panel serves all three fields, and m_panelLevel says whose
 * it is.
 */
#include "vd_country_state_city_selector_widget.h"

#include "buttons/vd_buttons.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "functions/failure_reason.h"
#include "functions/string_advanced_contains.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "shared/vd_kit_palette.h"
#include "shared/vd_text_controller.h"
#include "vd_countries_failed_bar.h"
#include "vd_country_flag_viewer_widget.h"
#include "vd_country_option_row.h"
#include "vd_pop_up_panel.h"
#include "vd_shimmer_box.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/vd_countries_source.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>

namespace {
constexpr int panelMaxHeight = 250;
constexpr int panelGap = 10;
// Must stay above panelMaxHeight: a list opens downward only with this much room under its field,
// so even the tallest one, 250, fits in the window.
constexpr int upwardRoom = 280;
constexpr int restoreDelayMs = 50;

// The first item whose name equals the text, ignoring case (whole text, not trimmed).
template<class T, class Name>
std::optional<T> firstNamed(const QList<T> &items, const QString &text, Name name)
{
    // The first of several equal names wins. "france" finds "France", while " France" with its
    // leading space finds nothing. The item is returned as a copy, so the choice doesn't depend on
    // the list.
    for (const auto &item : items) {
        if (name(item).compare(text, Qt::CaseInsensitive) == 0)
            return item;
    }
    return std::nullopt;
}

// The names of the items that hold the query; all of them for an empty query.
template<class T, class Name>
QStringList namesHolding(const QList<T> &items, const QString &query, Name name)
{
    QStringList names;
    for (const auto &item : items) {
        if (query.isEmpty() || StringAdvancedContains::containsQuery(name(item), query))
            names.append(name(item));
    }
    return names;
}
} // namespace

VDCountryStateCitySelectorWidget::VDCountryStateCitySelectorWidget(VDCountryStateCitySelectorParams params,
                                                                   QWidget *parent)
    : QWidget(parent), m_params(std::move(params))
{
    // The controllers are required, but the caller may destroy them before this widget; hence the
    // QPointer copies, which are read from here on.
    Q_ASSERT(m_params.countryController && m_params.stateController && m_params.cityController);
    m_controllers = {m_params.countryController, m_params.stateController, m_params.cityController};
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    const bool grid = m_params.view == CountryStateCityWidgetViewEnum::grid;
    auto *shimmer = new VDShimmerBox(grid ? 14 : 800);
    if (grid) {
        const int columns = m_params.crossAxisCount;
        const int extra = columns == 1 ? 2 : columns == 2 ? 1 : 0;
        // Guesses the height of the grid to come. With a spacing of 24, three columns give 48, two
        // give 96 + 24 = 120 and one gives 144 + 48 = 192; four or more would reach zero or less
        // and are raised to 48.
        shimmer->setFixedHeight(std::max(48, (4 - columns) * 48 + m_params.crossAxisSpacing * extra));
    } else {
        shimmer->setFixedHeight(54);
    }
    m_loading = shimmer;
    m_stack->addWidget(m_loading);
    buildFailedView();
    // Both pages must exist before the first showView below, which picks among them.
    buildFields();

    for (const Level level : {Level::country, Level::state, Level::city}) {
        connect(controller(level), &VDTextController::textChanged, this,
                [this, level](const QString &text) { onTextChanged(level, text); });
    }
    auto &countries = VDCountriesSource::shared();
    // Connected before the load is asked for, so that its end can't be missed. A list that is
    // already there is taken at once a few lines down.
    connect(&countries, &VDCountriesSource::settled, this, &VDCountryStateCitySelectorWidget::onCountriesSettled);
    countries.ensureLoaded();
    if (countries.state() == VDCountriesSource::State::loaded)
        onCountriesSettled();
    else
        showView(View::loading);
}

VDCountryStateCitySelectorWidget::~VDCountryStateCitySelectorWidget()
{
    // The caller's controllers outlive us; stop listening to them.
    for (const Level level : {Level::country, Level::state, Level::city}) {
        if (auto *c = controller(level))
            disconnect(c, nullptr, this, nullptr);
    }
    // The panel is a child of the window, so it would outlive this widget. If the window has
    // already destroyed it, the QPointer is null and the delete does nothing.
    delete m_panel;
}

VDTextController *VDCountryStateCitySelectorWidget::controller(Level level) const
{
    return m_controllers[index(level)];
}

QString VDCountryStateCitySelectorWidget::textOf(Level level) const
{
    // A destroyed controller reads as empty text, so its level is treated like a cleared one.
    const auto *c = controller(level);
    return c ? c->text() : QString();
}

custom::VDTextField *VDCountryStateCitySelectorWidget::field(Level level) const
{
    return m_fields[index(level)];
}

void VDCountryStateCitySelectorWidget::buildFailedView()
{
    m_failed = new VDCountriesFailedBar([this] { retry(); });
    m_stack->addWidget(m_failed);
}

void VDCountryStateCitySelectorWidget::buildFields()
{
    m_fieldsPage = new QWidget;
    const std::array<QString, 3> titles{m_params.countryTitle, m_params.stateTitle, m_params.cityTitle};
    const std::array<QString, 3> hints{Tr::constantSelectCountry(), Tr::constantSelectState(),
                                       Tr::constantSelectCity()};
    std::array<QWidget *, 3> cells{};
    for (const Level level : {Level::country, Level::state, Level::city}) {
        const int i = index(level);
        auto *f = new custom::VDTextField(1);
        auto style = custom::VDTextField::defaultStyle();
        style.fontWeight = m_params.fontWeight;
        style.filled = true;
        m_params.borders.applyTo(style);
        if (m_params.contentPadding)
            style.contentPadding = *m_params.contentPadding;
        f->setFieldStyle(style);
        f->setCollapsed(true);
        f->setController(controller(level));
        f->setHintText(hints[i]);
        if (m_params.showLabel) {
            // Only the country's label can carry the required mark.
            const bool star = level == Level::country && m_params.isRequired;
            f->setLabelText(star ? CaptionWordOrder::required(hints[i]) : hints[i]);
        }
        connect(f, &VDTextFieldBase::inputFocusChanged, this,
                [this, level](bool hasFocus) { onFocusChanged(level, hasFocus); });
        m_fields[i] = f;
        if (titles[i].isEmpty()) {
            cells[i] = f;
        } else {
            auto *cell = new QWidget;
            auto *column = new QVBoxLayout(cell);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(AppSpacing::itemGap);
            auto *title = PlainLabel::make(titles[i], cell);
            title->setFont(VDKitPalette::font(AppTypeScale::body, 500));
            column->addWidget(title);
            column->addWidget(f);
            cells[i] = cell;
        }
    }
    if (m_params.view == CountryStateCityWidgetViewEnum::grid) {
        auto *grid = new QGridLayout(m_fieldsPage);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(m_params.crossAxisSpacing);
        grid->setVerticalSpacing(m_params.mainAxisSpacing);
        // At least one column, since the count divides below. With two columns the country lands
        // at (0,0), the state at (0,1) and the city at (1,0).
        const int columns = std::max(1, m_params.crossAxisCount);
        for (int i = 0; i < 3; ++i)
            grid->addWidget(cells[i], i / columns, i % columns, Qt::AlignTop);
        for (int c = 0; c < columns; ++c)
            grid->setColumnStretch(c, 1);
    } else {
        auto *row = new QHBoxLayout(m_fieldsPage);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppSpacing::panelPadding);
        for (auto *cell : cells)
            row->addWidget(cell, 1, Qt::AlignTop);
    }
    m_stack->addWidget(m_fieldsPage);
    // Runs last because it reaches into all three fields. With no country chosen yet it leaves
    // state and city disabled.
    updateFieldStates();
}

void VDCountryStateCitySelectorWidget::showView(View view)
{
    m_view = view;
    m_stack->setCurrentWidget(view == View::loading ? m_loading : view == View::failed ? m_failed : m_fieldsPage);
    // The panel floats over the window rather than inside the stack, so changing the page would
    // not hide it.
    if (view != View::fields)
        hidePanel();
}

QString VDCountryStateCitySelectorWidget::failureText(const std::exception_ptr &error)
{
    return VDCountriesFailedBar::failureText(error);
}

void VDCountryStateCitySelectorWidget::onCountriesSettled()
{
    if (m_listHeld)
        return; // a list once shown is kept
    auto &countries = VDCountriesSource::shared();
    if (countries.state() != VDCountriesSource::State::loaded) {
        m_failed->setFailure(countries.failure());
        showView(View::failed);
        return;
    }
    m_countries = countries.list();
    // An empty list doesn't count as held: the fields are shown, but the next settled signal is
    // still taken and the texts are matched again.
    m_listHeld = !m_countries.isEmpty();
    matchInitialTexts();
    showView(View::fields);
}

void VDCountryStateCitySelectorWidget::retry()
{
    // The loading page comes first; set after the reload, it would cover a result that arrived at
    // once.
    showView(View::loading);
    VDCountriesSource::shared().reload();
}

// Turns preset texts into choices from the country down, each level searched only inside the match
// above it. The callback of a level that was tried runs even when nothing matched, with an empty
// choice, and the text stays as it was. Without a country text, state and city texts are not
// looked at.
void VDCountryStateCitySelectorWidget::matchInitialTexts()
{
    const QString countryText = textOf(Level::country);
    if (countryText.isEmpty())
        return;
    m_country = firstNamed(m_countries, countryText, [](const CountryRemoteModel &c) { return c.countryName; });
    notify(Level::country);
    const QString stateText = textOf(Level::state);
    if (!stateText.isEmpty() && m_country) {
        m_state = firstNamed(m_country->stateList, stateText, [](const StateRemoteModel &s) { return s.stateName; });
        notify(Level::state);
        const QString cityText = textOf(Level::city);
        if (!cityText.isEmpty() && m_state) {
            m_city = firstNamed(m_state->citiesList, cityText, [](const CityRemoteModel &c) { return c.cityName; });
            notify(Level::city);
        }
    }
    updateFieldStates();
}

void VDCountryStateCitySelectorWidget::notify(Level level)
{
    switch (level) {
    case Level::country:
        if (m_params.onCountryChanged)
            m_params.onCountryChanged(m_country);
        break;
    case Level::state:
        if (m_params.onStateChanged)
            m_params.onStateChanged(m_state);
        break;
    case Level::city:
        if (m_params.onCityChanged)
            m_params.onCityChanged(m_city);
        break;
    }
}

void VDCountryStateCitySelectorWidget::updateFieldStates()
{
    const bool on = m_params.enabled;
    field(Level::country)->setFieldEnabled(on);
    // A level opens only when the one above has a choice; typed text that matches a name is not
    // enough. The tooltip tells the user what to choose first.
    field(Level::state)->setFieldEnabled(on && m_country.has_value());
    field(Level::state)->setDisabledTooltip(m_country ? QString() : Tr::constantPleaseSelectCountry());
    field(Level::city)->setFieldEnabled(on && m_state.has_value());
    field(Level::city)->setDisabledTooltip(m_state ? QString() : Tr::constantPleaseSelectState());
    // The flag changes only with the country: rebuilding it on every state change would
    // replace the prefix while the focus moves between the fields.
    const QString flagCode = m_country ? m_country->iso2 : QString();
    // m_prefixBuilt lets the first pass through, when the empty code would equal the initial
    // m_prefixCode.
    if (m_params.showFlag && (!m_prefixBuilt || flagCode != m_prefixCode)) {
        m_prefixBuilt = true;
        m_prefixCode = flagCode;
        QWidget *prefix = nullptr;
        if (m_country) {
            VDCountryFlagViewerParams flag;
            // A blank code would make the viewer look up a name, and none is given here. "--" is
            // not two letters, so it shows the grey block.
            flag.countryIso2 = m_country->iso2.isEmpty() ? QStringLiteral("--") : m_country->iso2;
            flag.size = {36, 28, 6};
            prefix = custom::buildVDTextFieldPrefixIcon(new VDCountryFlagViewerWidget(flag), 14);
        }
        field(Level::country)->setPrefix(prefix);
    }
}

void VDCountryStateCitySelectorWidget::setText(Level level, const QString &text)
{
    if (auto *c = controller(level))
        c->setText(text); // the caret goes to the end
}

// Drops the choice of this level and of those below. clearHeld also forgets the names to restore;
// clearOwnText empties this level's field too, while lower fields are emptied in either case. For
// example, clearFrom(state, true, true) empties state and city and keeps the country.
void VDCountryStateCitySelectorWidget::clearFrom(Level level, bool clearHeld, bool clearOwnText)
{
    const int from = index(level);
    if (from <= 0) {
        m_country.reset();
        if (clearHeld)
            m_heldCountry.reset();
    }
    if (from <= 1) {
        m_state.reset();
        if (clearHeld)
            m_heldState.reset();
    }
    m_city.reset();
    if (clearHeld)
        m_heldCity.reset();
    // Choices are reset before the texts, because a text change may refresh the open list from
    // them. The callbacks run last, when choices, texts and enabled states agree.
    for (int i = from; i < 3; ++i) {
        if (i > from || clearOwnText)
            setText(static_cast<Level>(i), QString());
    }
    updateFieldStates();
    for (int i = from; i < 3; ++i)
        notify(static_cast<Level>(i));
}

void VDCountryStateCitySelectorWidget::onTextChanged(Level level, const QString &text)
{
    if (text.isEmpty()) {
        // After the frame: the level and those below lose their choice, the held ones stay. A
        // name set again in between (a choice, a restore) keeps its choice.
        QTimer::singleShot(0, this, [this, level] {
            if (textOf(level).isEmpty())
                clearFrom(level, false, false);
        });
    }
    // Only the level that owns the panel refilters it; texts set on other levels leave it alone.
    if (m_panelLevel == level)
        refreshOptions();
}

void VDCountryStateCitySelectorWidget::onFocusChanged(Level level, bool hasFocus)
{
    if (hasFocus) {
        switch (level) {
        // Remembers the choice as the user enters the field, to compare with and restore from on
        // leaving.
        case Level::country: m_heldCountry = m_country; break;
        case Level::state: m_heldState = m_state; break;
        case Level::city: m_heldCity = m_city; break;
        }
        // Measured first, since refreshOptions places the panel by the direction found here.
        measure(level);
        m_panelLevel = level;
        refreshOptions();
        return;
    }
    // The next field may have gained the focus already and made the panel its own; then it must
    // stay.
    if (m_panelLevel == level)
        hidePanel();
    // Leaving a field empty is a deliberate clearing, so the held choice goes too and nothing is
    // restored.
    if (textOf(level).isEmpty()) {
        clearFrom(level, true, false);
        return;
    }
    // A timer of the selector's own, so that a test sees the restore pending.
    auto *restore = new QTimer(this);
    restore->setSingleShot(true);
    // Restores only if the choice is still the one held. With France chosen, "Fra" left in the
    // field becomes "France" again; with nothing chosen or held, stray text is wiped.
    connect(restore, &QTimer::timeout, this, [this, level, restore] {
        restore->deleteLater();
        bool same = false;
        switch (level) {
        case Level::country: same = m_country == m_heldCountry; break;
        case Level::state: same = m_state == m_heldState; break;
        case Level::city: same = m_city == m_heldCity; break;
        }
        if (same)
            restoreHeld(level);
    });
    restore->start(restoreDelayMs);
}

void VDCountryStateCitySelectorWidget::restoreHeld(Level level)
{
    switch (level) {
    case Level::country: setText(level, m_heldCountry ? m_heldCountry->countryName : QString()); break;
    case Level::state: setText(level, m_heldState ? m_heldState->stateName : QString()); break;
    case Level::city: setText(level, m_heldCity ? m_heldCity->cityName : QString()); break;
    }
    // Told even though the choice is unchanged, so a callback can hear the same value more than
    // once.
    notify(level);
}

QStringList VDCountryStateCitySelectorWidget::optionNames(Level level) const
{
    // Spaces alone count as an empty query here and offer every name, although the untrimmed text
    // is not empty and so doesn't clear the choice.
    const QString query = textOf(level).trimmed();
    switch (level) {
    case Level::country:
        return namesHolding(m_countries, query, [](const CountryRemoteModel &c) { return c.countryName; });
    case Level::state:
        if (m_country)
            return namesHolding(m_country->stateList, query, [](const StateRemoteModel &s) { return s.stateName; });
        break;
    case Level::city:
        if (m_state)
            return namesHolding(m_state->citiesList, query, [](const CityRemoteModel &c) { return c.cityName; });
        break;
    }
    return {};
}

void VDCountryStateCitySelectorWidget::chooseOption(Level level, const QString &name)
{
    // A country or state was chosen: told, what hangs under it goes when it changed, and the next
    // field takes the focus.
    const auto moveOn = [this](Level chosen, Level next, bool changed) {
        notify(chosen);
        // The next level is cleared with its own text and held choice, since both belonged to the
        // old parent.
        if (changed)
            clearFrom(next, true, true);
        // Needed even when nothing was cleared: the next field must be enabled before it can take
        // the focus.
        updateFieldStates();
        // Comes before the focus moves. focusInput can open the next field's list, and hiding
        // afterwards would close that one.
        hidePanel();
        field(chosen)->clearInputFocus();
        field(next)->focusInput();
    };
    switch (level) {
    case Level::country: {
        const CountryRemoteModel *chosen = nullptr;
        for (const auto &c : std::as_const(m_countries)) {
            // An exact, case-sensitive match, as the names come from the list itself. Of two items
            // with the same name, the first is chosen whichever row was clicked.
            if (c.countryName == name) {
                chosen = &c;
                break;
            }
        }
        if (!chosen)
            return;
        // Compared with the held choice, so picking the same country again keeps its state and
        // city. Nothing held counts as a change.
        const bool changed = m_heldCountry != *chosen;
        setText(level, chosen->countryName);
        m_country = *chosen;
        m_heldCountry = *chosen;
        moveOn(Level::country, Level::state, changed);
        break;
    }
    case Level::state: {
        if (!m_country)
            return;
        const StateRemoteModel *chosen = nullptr;
        for (const auto &s : std::as_const(m_country->stateList)) {
            if (s.stateName == name) {
                chosen = &s;
                break;
            }
        }
        if (!chosen)
            return;
        // Copied because the pointer leads into m_country's own list, which would be gone if the
        // country were reset or replaced while the text is set.
        const StateRemoteModel state = *chosen;
        const bool changed = m_heldState != state;
        setText(level, state.stateName);
        m_state = state;
        m_heldState = state;
        moveOn(Level::state, Level::city, changed);
        break;
    }
    case Level::city: {
        if (!m_state)
            return;
        for (const auto &c : std::as_const(m_state->citiesList)) {
            if (c.cityName == name) {
                // Copied for the same reason: the item lives inside m_state.
                const CityRemoteModel city = c;
                setText(level, city.cityName);
                m_city = city;
                m_heldCity = city;
                // Nothing hangs under a city, so there is no change to test for and no next field
                // to focus.
                notify(Level::city);
                hidePanel();
                field(Level::city)->clearInputFocus();
                return;
            }
        }
        break;
    }
    }
}

QFrame *VDCountryStateCitySelectorWidget::optionsPanel() const
{
    return m_panel;
}

bool VDCountryStateCitySelectorWidget::isOptionsShown(Level level) const
{
    // The level alone is not enough: it stays set while no name matches and no panel exists.
    return m_panel && m_panelLevel == level && m_panel->isVisible();
}

void VDCountryStateCitySelectorWidget::measure(Level level)
{
    QWidget *w = window();
    auto *f = field(level);
    // A hidden field has no useful position yet, so the direction is left as it was.
    if (!w || !f->isVisible())
        return;
    const int top = f->mapTo(w, QPoint(0, 0)).y();
    // In a window 600 high, a field 48 high at 300 needs 300 + 48 + 280 = 628 and opens upward; at
    // 200 it needs 528 and opens downward.
    if (top + f->height() + upwardRoom > w->height())
        m_upward[index(level)] = true; // never set back
}

void VDCountryStateCitySelectorWidget::refreshOptions()
{
    if (!m_panelLevel || m_view != View::fields)
        return;
    // A copy, because hidePanel resets m_panelLevel and the value is put back afterwards.
    const Level level = *m_panelLevel;
    const QStringList names = optionNames(level);
    if (names.isEmpty() || !field(level)->inputHasFocus()) {
        hidePanel();
        m_panelLevel = level; // the list comes back when the text matches again
        return;
    }
    QWidget *w = window();
    if (!m_panel) {
        // The window is the parent, so the list can reach beyond the selector's own bounds.
        m_panel = new QFrame(w);
        VDPopUpPanel::decorate(m_panel, QStringLiteral("selectorOptions"));
        auto *outer = new QVBoxLayout(m_panel);
        outer->setContentsMargins(AppSpacing::gap, 0, AppSpacing::textGap, 0);
        auto *scroll = VDPopUpPanel::listScrollArea(m_panel);
        auto *list = new QWidget;
        m_panelList = new QVBoxLayout(list);
        m_panelList->setContentsMargins(0, AppSpacing::gap, AppSpacing::itemGap, AppSpacing::gap);
        m_panelList->setSpacing(0);
        scroll->setWidget(list);
        outer->addWidget(scroll);
        // Lets eventFilter move the panel when the window is resized; hidePanel takes the filter
        // off again.
        w->installEventFilter(this);
    }
    // Old rows and the old stretch must be gone before the new ones are added, as placePanel
    // counts the layout's items.
    VDLayoutItems::clear(m_panelList, VDLayoutItems::Widgets::deleteNow);
    for (const QString &name : names) {
        // Stays empty for states and cities, which gives plain rows. A country with a blank code
        // still passes a value and gets the grey block.
        std::optional<QString> flag;
        if (level == Level::country) {
            for (const auto &c : std::as_const(m_countries)) {
                if (c.countryName == name) {
                    flag = c.iso2;
                    break;
                }
            }
        }
        auto *row = new VDCountryOptionRow(name, flag);
        connect(row, &QAbstractButton::clicked, this, [this, level, name] { chooseOption(level, name); });
        m_panelList->addWidget(row);
    }
    m_panelList->addStretch();
    // Placed before it is shown, so it doesn't flash at an old position.
    placePanel(level);
    m_panel->show();
    m_panel->raise();
}

void VDCountryStateCitySelectorWidget::placePanel(Level level)
{
    if (!m_panel)
        return;
    QWidget *w = window();
    auto *f = field(level);
    // The stretch at the end is not a row.
    const int rows = m_panelList->count() - 1;
    const int contentHeight = 16 + rows * VDCountryOptionRow(QString(), std::nullopt).sizeHint().height();
    // Three rows of 36 make 16 + 108 = 124. Seven would make 268 and are held to 250, the rest
    // being scrolled to.
    const int height = std::min(panelMaxHeight, contentHeight);
    const int width = f->width() > 0 ? f->width() : 260;
    const QPoint topLeft = f->mapTo(w, QPoint(0, 0));
    // Upward, a field at 300 with a list of 124 puts the panel at 300 - 10 - 124 = 166. Downward
    // it starts right at the field's lower edge.
    const int y = m_upward[index(level)] ? topLeft.y() - panelGap - height : topLeft.y() + f->height();
    m_panel->setGeometry(topLeft.x(), y, width, height);
}

void VDCountryStateCitySelectorWidget::hidePanel()
{
    if (m_panel) {
        // Asks the panel for its parent rather than calling window(), so the filter leaves the
        // widget it was put on even if the selector has moved to another window.
        if (QWidget *w = m_panel->parentWidget())
            w->removeEventFilter(this);
        // Deleted later because this may run inside a click on one of the panel's own rows. The
        // pointers are cleared at once, so a refresh before then builds a new panel.
        m_panel->deleteLater();
        m_panel = nullptr;
        m_panelList = nullptr;
    }
    m_panelLevel.reset();
}

bool VDCountryStateCitySelectorWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_panel && watched == m_panel->parentWidget() && event->type() == QEvent::Resize && m_panelLevel) {
        // A window that became shorter can turn the list upward. The event is passed on in either
        // case.
        measure(*m_panelLevel);
        placePanel(*m_panelLevel);
    }
    return QWidget::eventFilter(watched, event);
}

void VDCountryStateCitySelectorWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The panel's width and position follow the field. With a level set but no panel, placePanel
    // returns at once.
    if (m_panelLevel)
        placePanel(*m_panelLevel);
}
