/*
 * Builds the title bar shared by the price-list homes and binds their keys. buildBar consumes a
 * Bar of section parts and keeps the Back callback, the edit switch, the search bar and the toggle
 * in members, which the intent handlers and accessors use later. The subclass supplies reload()
 * and toggleEditMode(), reached from both the bar and the keys. noCatalogContent stands apart from
 * this and picks a body for an empty catalog.
 */
#include "price_list_home_frame.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/app_controller.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/vd_switch_widget.h"
#include "widgets/custom/products_data/products_list_view_pp_loader_widget.h"
#include "widgets/base/widget_shortcut.h"
#include "widgets/shared/shortcut_caption.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The parts come by value because the edit callback and the search options are moved out of them.
// Until this has run, the accessors return nullptr and Escape has nothing to act on.
void PriceListHomeFrame::buildBar(QVBoxLayout *column, Bar parts, const Look &look)
{
    m_back = parts.back;
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 12, 0, 8);
    row->setSpacing(10);
    auto *title = PlainLabel::make(parts.title, bar);
    title->setFont(AppTextStyle{styles().colors().textColor, 600, look.titleSize}.font());
    row->addWidget(title);
    auto *refresh = new VDTertiaryTextButton(QString(), bar);
    refresh->setObjectName(parts.refreshName);
    refresh->setIconGlyph(styles().icons().refresh.glyph());
    // A tertiary button draws its icon only in a colour it is given.
    refresh->setColorProperty([](const VDButtonState &) { return styles().colors().mutedTextColor; });
    refresh->setIconSize(look.refreshIconSize);
    refresh->setFixedSize(look.refreshSize, look.refreshSize);
    refresh->setTooltipText(ShortcutCaption::of(parts.refreshText, QStringLiteral("r")));
    // The button takes the same path as Ctrl+R, so a section has only reload() to implement.
    refresh->setOnPressed([this] { handleReloadIntent(); });
    row->addWidget(refresh);
    // In a section that is not editable, Ctrl+E stays unbound and editSwitch() returns nullptr, so
    // callers must allow for that.
    if (parts.editable) {
        if (look.switchGap > 0)
            row->addSpacing(look.switchGap);
        m_editSwitch = new VDSwitchWidget(parts.editOn, 40, std::move(parts.onEditSwitched), bar);
        m_editSwitch->setToolTip(PlainLabel::toolTip(ShortcutCaption::of(parts.editText, QStringLiteral("e"))));
        row->addWidget(m_editSwitch);
        auto *editLabel = PlainLabel::make(parts.editText, bar);
        editLabel->setFont(look.editCaption.font());
        row->addWidget(editLabel);
        WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_E), [this] { toggleEditMode(); });
    }
    row->addStretch(1);
    // The section may give no factory or a factory that returns nullptr; either way the bar simply
    // goes without buttons.
    if (QWidget *buttons = parts.buttons ? parts.buttons(bar) : nullptr)
        row->addWidget(buttons);
    ProductsInPageSearchBarOptions options = std::move(parts.search);
    options.parentFocusScope = this;
    // The search bar uses this hook to hand over the function that hides its filters. It has to be
    // set before the options are moved into the widget below.
    options.registerHideFilters = [this](std::function<void()> hide) { m_hideProductsFilters = std::move(hide); };
    m_searchBar = new ProductsInPageSearchBarWidget(std::move(options), bar);
    m_searchBar->setFocusSignal(QBindable<bool>(&m_focusSignal));
    row->addWidget(m_searchBar);
    m_toggle = parts.toggle ? parts.toggle(bar) : nullptr;
    if (m_toggle)
        row->addWidget(m_toggle);
    row->addSpacing(10);
    column->addWidget(bar);

    const auto shortcut = [this](QKeySequence keys, void (PriceListHomeFrame::*action)()) {
        WidgetShortcut::add(this, keys, [this, action] { (this->*action)(); });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &PriceListHomeFrame::handleInPageSearchIntent);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_R), &PriceListHomeFrame::handleReloadIntent);
    shortcut(QKeySequence(Qt::Key_Escape), &PriceListHomeFrame::handleEscapeIntent);
}

// The change is the signal, not the value: the flag goes false, true, false on successive presses.
// Setting it to true each time would notify only once, because a QProperty ignores an equal value.
void PriceListHomeFrame::handleInPageSearchIntent()
{
    m_focusSignal = !m_focusSignal.value();
}

void PriceListHomeFrame::handleEscapeIntent()
{
    // A stored function also serves as the sign that filters are open. While it is non-empty,
    // Escape calls it and stops, so Back is reached only once an empty one has been registered.
    if (m_hideProductsFilters) {
        m_hideProductsFilters();
        return;
    }
    if (m_back)
        m_back();
}

// The widget is returned without a parent, so the caller must place it in a layout or otherwise
// own it. The sync state is read once, so the caller has to ask again when syncing ends.
QWidget *PriceListHomeFrame::noCatalogContent()
{
    if (AppController::instance().isSyncing())
        return new ProductsListViewPPLoaderWidget;
    NoResultFoundWidget::Options options;
    options.message = Tr::noResultFoundNoProductsAvailable();
    return new NoResultFoundWidget(options);
}
