/*
 * Builds the settings column of the quote page: type, exworks, currency, price format, discount,
 * tax, local currency and shipping. User input goes into QuoteToolController, and observers bring
 * changes made elsewhere back to the tabs, switches and tax box. The text fields take no part in
 * that: updateData fills them at construction and when a quote is imported. The price block is
 * torn down and rebuilt, as its rows depend on price levels on offer. The five blocks are built
 * once, and arrange only moves them between a one-column and a two-column frame, so they must
 * exist before it runs.
 */
#include "quote_tool_sidebar_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/reactive.h"
#include "data/models/entities/quote_tool/quote_tool_enumerations.h"
#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "data/models/general/notification_model.h"
#include "functions/formatters/line_edit_formatter.h"
#include "functions/formatters/thousands_formatter.h"
#include "functions/quote_tool/quote_line_edits.h"
#include "functions/show_notification.h"
#include "functions/text_conversions.h"
#include "l10n/text_accessors.h"
#include "presentations/quotes/quote_products_table_model.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_primary_tabbar_widget.h"
#include "widgets/base/vd_switch_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/base/vd_vertical_divider_widget.h"
#include "presentations/quotes/quote_tool_style.h"
#include "presentations/quotes/quote_focus_requests.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLabel *quoteSidebarCaption(const QString &text, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, 0.55))));
    return label;
}

// An empty key leaves out the shortcut part; otherwise the stretch on the caption pushes it to the
// row's end. The key is display text only: the binding itself is made in QuoteToolShortcutsWidget,
// so the two must be changed together.
QWidget *sidebarCaptionRow(const QString &text, const QString &key, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(quoteSidebarCaption(text, row), 1);
    if (!key.isEmpty())
        layout->addWidget(quoteSidebarCaption(
            QStringLiteral("(") + styles().shortcuts().generateShortcut(key, false, true) + QLatin1Char(')'), row));
    return row;
}

// Typed text may hold grouping commas from the field's formatter, so they are taken out before the
// number is read. The optional goes to the quote unchanged, which keeps an amount without a value
// apart from 0.
std::optional<double> sidebarNumber(const QString &text)
{
    return QuoteLineEdits::readNumber(TextConversions::removeCommaDilimitter(text));
}

// A missing value gives an empty field either way; the flag only decides about 0. updateData
// passes false, so a stored 0 stays visible, while leaving a field passes true, so 0 makes way for
// the placeholder.
QString sidebarAmountText(const std::optional<double> &value, bool zeroShowsEmpty)
{
    if (!value || (zeroShowsEmpty && *value == 0))
        return {};
    return QuoteProductsTableModel::amountText(*value);
}

// A caption laid inside the field at its trailing end, shown while it holds text too.
// Keeps a field's text clear of the suffix at its end edge, on whichever side the end lies.
class SidebarSuffixRoom final : public QObject {
public:
    // The margins found at this point become the base for later calculations, so margins set on
    // the field afterwards are overwritten at the next apply.
    SidebarSuffixRoom(QLineEdit *field, QLabel *suffix)
        : QObject(field), m_field(field), m_suffix(suffix), m_base(field->textMargins())
    {
        field->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && event->type() == QEvent::LayoutDirectionChange)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        const int room = m_suffix->sizeHint().width() + 8;
        // Starting from the base rather than from the current margins keeps repeated calls from
        // adding up and frees the side used before. With zero base margins and a label 40 wide,
        // the right margin is 48; after a switch to right-to-left the left is 48 and the right 0
        // again.
        QMargins margins = m_base;
        if (m_field->layoutDirection() == Qt::RightToLeft)
            margins.setLeft(m_base.left() + room);
        else
            margins.setRight(m_base.right() + room);
        m_field->setTextMargins(margins);
    }

    QLineEdit *m_field;
    QLabel *m_suffix;
    QMargins m_base;
};

void sidebarFieldSuffix(QLineEdit *field, const QString &text)
{
    auto *suffix = PlainLabel::make(text, field);
    suffix->setObjectName(QStringLiteral("fieldSuffix"));
    // Without this a click on the label would not reach the field beneath it.
    suffix->setAttribute(Qt::WA_TransparentForMouseEvents);
    suffix->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    auto *layout = new QHBoxLayout(field);
    layout->setContentsMargins(QuoteToolStyle::defaults().suffixPadding);
    layout->addStretch(1);
    layout->addWidget(suffix);
    new SidebarSuffixRoom(field, suffix);
}

// The field with its shortcut caption under it, at the field's end.
QWidget *sidebarFieldWithCaption(QLineEdit *field, const QString &caption, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(QuoteToolStyle::defaults().captionGap);
    field->setParent(box);
    column->addWidget(field);
    QLabel *label = quoteSidebarCaption(caption, box);
    label->setObjectName(QStringLiteral("fieldShortcutCaption"));
    column->addWidget(label, 0, Qt::AlignTrailing);
    return box;
}

QLineEdit *sidebarNumberField(const QString &hint, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(hint);
    LineEditFormatter::attach(field, std::make_unique<ThousandsFormatter>(true, false));
    return field;
}

// A value that is not in the list has index -1 and becomes 0, so tabs and combo boxes get a first
// entry to show instead of an invalid index. An unknown value and the first entry therefore give
// the same result.
template<class T>
int sidebarIndexOf(const QList<T> &list, const T &value)
{
    return std::max(0, int(list.indexOf(value)));
}

} // namespace

QuoteToolSidebarWidget::QuoteToolSidebarWidget(bool twoColumns, QWidget *parent)
    : QWidget(parent), m_quote(&QuoteToolController::instance()), m_twoColumns(twoColumns)
{
    m_typeBlock = buildTypeBlock();
    m_priceBlock = new QWidget(this);
    // Left empty here: rebuildPriceBlock owns this layout's content and replaces it as a whole.
    new QVBoxLayout(m_priceBlock);
    m_priceBlock->layout()->setContentsMargins(QuoteToolStyle::defaults().blockPadding);
    m_discountBlock = buildDiscountBlock();
    m_taxBlock = buildTaxBlock();
    m_shippingBlock = buildShippingBlock();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    arrange();
    updateData();

    QPointer<QuoteToolController> quote = m_quote;
    // The first function only reads: each property read there is one whose change triggers the
    // second. The access level is among them so that changed price rights rebuild the block, and
    // the level format because it sets the colour of the indicator.
    Reactive::onChange(
        this,
        [quote] {
            (void)AuthController::instance().accessLevel();
            if (quote) {
                (void)quote->globalPriceFormat();
                (void)quote->levelPriceFormat();
            }
        },
        [this] { rebuildPriceBlock(); });
    // Keeps the controls in step with changes that did not start here, such as Ctrl+1 to Ctrl+3. A
    // property added to the update must also be read in the first function, or its changes go
    // unnoticed.
    Reactive::onChange(
        this,
        [quote] {
            if (quote) {
                (void)quote->quoteType();
                (void)quote->exwork();
                (void)quote->currency();
                (void)quote->tax();
                (void)quote->taxEnabled();
                (void)quote->showLocalCurrency();
            }
        },
        [this] {
            if (!m_quote)
                return;
            m_quoteTypeTabs->setIndex(sidebarIndexOf(QuoteToolFixedTables::quoteTypeList(), m_quote->quoteType()));
            m_exworksTabs->setIndex(sidebarIndexOf(QuoteToolFixedTables::exworksList(), m_quote->exwork()));
            m_currencyTabs->setIndex(sidebarIndexOf(QuoteToolFixedTables::currenciesList(), m_quote->currency()));
            // Setting the index in code does not emit activated, so this does not write back into
            // the quote.
            m_tax->setCurrentIndex(sidebarIndexOf(QuoteToolFixedTables::taxChoices(), m_quote->tax()));
            m_taxSwitch->setValue(m_quote->taxEnabled());
            m_localCurrency->setValue(m_quote->showLocalCurrency());
        });
    QuoteFocusRequests::follow(this, quote, [this](QTFocusNodesEnum target) {
        if (!m_quote)
            return;
        QLineEdit *field = nullptr;
        switch (target) {
        case QTFocusNodesEnum::discountNameFocusNode: field = m_title; break;
        case QTFocusNodesEnum::percentDiscountFocusNode: field = m_percent; break;
        case QTFocusNodesEnum::amountDiscountFocusNode: field = m_amount; break;
        case QTFocusNodesEnum::shippingAmountFocusNode: field = m_shipping; break;
        default: return;
        }
        field->setFocus(Qt::ShortcutFocusReason);
        field->selectAll();
        // The page drops the request once every owner has seen it.
    });
    // The watched value itself is ignored, its change is the signal. The text fields are not in
    // the observer above, so without this an imported quote would leave the old discount and
    // shipping texts standing.
    Reactive::watch<bool>(
        this, [] { return QuoteToolManagerController::instance().quoteImported(); },
        [this](const bool &) { updateData(); }, false);
}

// Three rows of the same build: the titles are made in the order of a fixed table, so the tab
// index passed to a callback is also the index into that table. Titles must not be filtered or
// sorted without changing the callbacks.
QWidget *QuoteToolSidebarWidget::buildTypeBlock()
{
    auto *block = new QWidget(this);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(QuoteToolStyle::defaults().blockPadding);
    layout->setSpacing(QuoteToolStyle::defaults().typeGap);
    QStringList types;
    for (const QTQuoteTypeEntity &type : QuoteToolFixedTables::quoteTypeList())
        types << (type.code == QLatin1String("basic")      ? Tr::constantBasic()
                  : type.code == QLatin1String("standard") ? Tr::constantStandard()
                                                           : type.label);
    m_quoteTypeTabs = new VDTabController(
        int(types.size()), sidebarIndexOf(QuoteToolFixedTables::quoteTypeList(), m_quote->quoteType()), this);
    layout->addWidget(sidebarCaptionRow(Tr::constantQuoteType(), QStringLiteral("1"), block));
    layout->addWidget(new VDPrimaryTabbarWidget(
        types, m_quoteTypeTabs,
        [this](int i) {
            if (m_quote)
                m_quote->setQuoteType(QuoteToolFixedTables::quoteTypeList().at(i));
        },
        block));
    QStringList exworks;
    for (const QTExworkEntity &exwork : QuoteToolFixedTables::exworksList())
        exworks << exwork.label;
    m_exworksTabs = new VDTabController(int(exworks.size()),
                                        sidebarIndexOf(QuoteToolFixedTables::exworksList(), m_quote->exwork()), this);
    layout->addWidget(sidebarCaptionRow(Tr::constantExWorks(), QStringLiteral("2"), block));
    layout->addWidget(new VDPrimaryTabbarWidget(
        exworks, m_exworksTabs,
        [this](int i) {
            if (!m_quote)
                return;
            const QTExworkEntity exwork = QuoteToolFixedTables::exworksList().at(i);
            m_quote->setExwork(exwork);
            m_quote->updateFromCompanyWithExworks(exwork);
        },
        block));
    QStringList currencies;
    for (const QTCurrencyEntity &currency : QuoteToolFixedTables::currenciesList())
        currencies << currency.symbol;
    m_currencyTabs = new VDTabController(
        int(currencies.size()), sidebarIndexOf(QuoteToolFixedTables::currenciesList(), m_quote->currency()), this);
    layout->addWidget(sidebarCaptionRow(Tr::constantCurrency(), QStringLiteral("3"), block));
    VDPrimaryTabbarOptions options;
    options.fontSize = AppTypeScale::sideMenuItem;
    layout->addWidget(new VDPrimaryTabbarWidget(
        currencies, m_currencyTabs,
        [this](int i) {
            if (m_quote)
                m_quote->setCurrency(QuoteToolFixedTables::currenciesList().at(i));
        },
        block, options));
    return block;
}

// Gives one of three layouts. Without levels it is a fixed Volume text; with one level it is a
// single tab row, that level against Volume; with two or more it is Level against Volume, plus a
// row of the levels themselves while the level format is on. For l1 and l2 with l2 chosen, the
// second row has two tabs, index 1 selected, in the warning colour.
void QuoteToolSidebarWidget::rebuildPriceBlock()
{
    if (!m_quote)
        return;
    QLayout *layout = m_priceBlock->layout();
    // A tab's callback changes the format, which leads back here, so the tab row being removed may
    // still be handling the click. Deleting later lets it finish first.
    VDLayoutItems::clear(layout, VDLayoutItems::Widgets::deleteLater);
    const QList<ProductPriceFormatEnum> levels = m_quote->getLevelPriceList();
    const AppColors &colors = styles().colors();
    const bool isLevel = m_quote->globalPriceFormat() == QTGlobalPriceFormatEnum::level;
    VDPrimaryTabbarOptions levelColours;
    levelColours.fontSize = AppTypeScale::sideMenuItem;
    if (isLevel && m_quote->levelPriceFormat() == ProductPriceFormatEnum::l1)
        levelColours.indicatorColor = colors.errorColor;
    else if (isLevel && m_quote->levelPriceFormat() == ProductPriceFormatEnum::l2) {
        levelColours.indicatorColor = colors.warningColor;
        levelColours.selectedLabelColor = colors.textColor;
    }
    if (levels.isEmpty()) {
        auto *row = new QWidget(m_priceBlock);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(quoteSidebarCaption(Tr::constantPriceFormat(), row), 1);
        rowLayout->addWidget(PlainLabel::make(Tr::constantVolume(), row));
        layout->addWidget(row);
        return;
    }
    layout->addWidget(sidebarCaptionRow(Tr::constantPriceFormat(), QStringLiteral("4"), m_priceBlock));
    // Index 0 is level and 1 is volume; the callback passes the index on to
    // updateGlobalPriceFormat, so the tab order must stay.
    auto *formatTabs = new VDTabController(2, isLevel ? 0 : 1, m_priceBlock);
    const QString first = levels.size() >= 2 ? Tr::constantLevel() : QuoteToolWire::priceLevelLetter(levels.first());
    VDPrimaryTabbarOptions formatOptions;
    formatOptions.fontSize = AppTypeScale::sideMenuItem;
    // With a single level there is no second row, so this one carries the level's colour.
    if (levels.size() <= 1)
        formatOptions = levelColours;
    QPointer<QuoteToolController> quote = m_quote;
    layout->addWidget(new VDPrimaryTabbarWidget(
        {first, Tr::constantVolume()}, formatTabs,
        [quote](int i) {
            if (quote)
                quote->updateGlobalPriceFormat(i);
        },
        m_priceBlock, formatOptions));
    // The condition of Ctrl+5 includes this same test; keep both alike, or the key would act
    // without a visible row.
    if (isLevel && levels.size() >= 2) {
        QStringList names;
        for (ProductPriceFormatEnum level : levels)
            names << QuoteToolWire::priceLevelLetter(level);
        auto *levelTabs =
            new VDTabController(int(names.size()), sidebarIndexOf(levels, m_quote->levelPriceFormat()), m_priceBlock);
        layout->addWidget(sidebarCaptionRow(Tr::constantLevelPrice(), QStringLiteral("5"), m_priceBlock));
        layout->addWidget(new VDPrimaryTabbarWidget(
            names, levelTabs,
            [quote](int i) {
                if (quote)
                    quote->updateProductPriceFormat(i);
            },
            m_priceBlock, levelColours));
    }
}

// Percent and amount exclude each other: typing in one clears the other, in the field and in the
// quote. The title is independent of both.
QWidget *QuoteToolSidebarWidget::buildDiscountBlock()
{
    auto *block = new QWidget(this);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(QuoteToolStyle::defaults().blockPadding);
    m_title = new QLineEdit(block);
    m_title->setObjectName(QStringLiteral("discountTitleField"));
    m_title->setPlaceholderText(Tr::constantDiscount());
    sidebarFieldSuffix(m_title, styles().shortcuts().generateShortcut(QStringLiteral("6"), false, true));
    // textEdited comes from user input only, not from setText, so filling the field in updateData
    // does not write back.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_quote)
            m_quote->setDiscountTitle(text);
    });
    m_title->installEventFilter(this);
    layout->addWidget(m_title);
    auto *row = new QHBoxLayout;
    m_percent = sidebarNumberField(Tr::constantPercent() + QStringLiteral(" (%)"), block);
    m_percent->setObjectName(QStringLiteral("percentDiscountField"));
    m_amount = sidebarNumberField(Tr::constantAmount(), block);
    m_amount->setObjectName(QStringLiteral("amountDiscountField"));
    const auto caption = [](const QString &key) {
        return QStringLiteral("(") + styles().shortcuts().generateShortcut(key, false, true) + QLatin1Char(')');
    };
    row->addWidget(sidebarFieldWithCaption(m_percent, caption(QStringLiteral("7")), block), 1, Qt::AlignTop);
    row->addSpacing(QuoteToolStyle::defaults().orBefore);
    row->addWidget(PlainLabel::make(QStringLiteral("OR"), block), 0, Qt::AlignTop);
    row->addSpacing(QuoteToolStyle::defaults().orAfter);
    row->addWidget(sidebarFieldWithCaption(m_amount, caption(QStringLiteral("8")), block), 1, Qt::AlignTop);
    layout->addLayout(row);
    connect(m_percent, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_quote)
            return;
        // The value is stored first, then the other side is dropped. With 50 as amount, typing 5
        // here stores percent 5, sets the amount to none and empties its field; clear does not
        // emit textEdited, so the amount's own handler is not called in return.
        m_quote->setPercentDiscount(sidebarNumber(text));
        if (!m_amount->text().isEmpty()) {
            m_quote->setAmountDiscount(std::nullopt);
            m_amount->clear();
        }
    });
    connect(m_amount, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_quote)
            return;
        m_quote->setAmountDiscount(sidebarNumber(text));
        if (!m_percent->text().isEmpty()) {
            m_quote->setPercentDiscount(std::nullopt);
            m_percent->clear();
        }
    });
    for (QLineEdit *field : {m_percent, m_amount})
        field->installEventFilter(this);
    return block;
}

QWidget *QuoteToolSidebarWidget::buildTaxBlock()
{
    auto *block = new QWidget(this);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(QuoteToolStyle::defaults().blockPadding);
    auto *taxRow = new QHBoxLayout;
    m_tax = new QComboBox(block);
    for (const VTXTaxEntity &tax : QuoteToolFixedTables::taxChoices())
        m_tax->addItem(tax.caption());
    m_tax->setCurrentIndex(sidebarIndexOf(QuoteToolFixedTables::taxChoices(), m_quote->tax()));
    // activated fires for a choice by the user, also when the same entry is picked again, and not
    // for setCurrentIndex. The position is checked against the table because it is used as an
    // index into it.
    connect(m_tax, &QComboBox::activated, this, [this](int i) {
        if (m_quote && i >= 0 && i < QuoteToolFixedTables::taxChoices().size())
            m_quote->setTax(QuoteToolFixedTables::taxChoices().at(i));
    });
    taxRow->addWidget(m_tax, 1);
    m_taxSwitch = new VDSwitchWidget(
        m_quote->taxEnabled(), 40,
        [this](bool on) {
            if (m_quote)
                m_quote->setTaxEnabled(on);
        },
        block);
    taxRow->addWidget(m_taxSwitch);
    layout->addLayout(taxRow);
    auto *localRow = new QHBoxLayout;
    localRow->addWidget(PlainLabel::make(Tr::constantLocalCurrency(), block), 1);
    m_localCurrency = new VDSwitchWidget(
        m_quote->showLocalCurrency(), 40,
        [this](bool on) {
            if (!m_quote)
                return;
            // The setting is stored even when no customer is chosen: the notification below asks
            // for one but does not turn the switch back.
            m_quote->setShowLocalCurrency(on);
            if (on && !m_quote->customer()) {
                NotificationButtonModel select;
                select.label = Tr::constantSelectCustomer();
                select.primary = true;
                // The notification can outlive this widget, so its button holds a guarded pointer
                // to the controller and nothing of the sidebar.
                QPointer<QuoteToolController> quote = m_quote;
                select.onPressed = [quote](const NotificationModel &) {
                    if (quote)
                        quote->handleCustomerFocusNodeShortcut();
                };
                showNotification(NotificationModel(NotificationType::info,
                                                   {.body = Tr::constantPleaseSelectCustomerToViewLocalCurrency(),
                                                    .buttons = QList<NotificationButtonModel>{select}}));
            }
        },
        block);
    m_localCurrency->setObjectName(QStringLiteral("localCurrencySwitch"));
    localRow->addWidget(m_localCurrency);
    layout->addLayout(localRow);
    return block;
}

QWidget *QuoteToolSidebarWidget::buildShippingBlock()
{
    auto *block = new QWidget(this);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(QuoteToolStyle::defaults().blockPadding);
    layout->addWidget(quoteSidebarCaption(Tr::constantShippingAmount(), block));
    m_shipping = sidebarNumberField(Tr::constantAmount() + QStringLiteral("  ")
                                        + styles().shortcuts().generateShortcut(QStringLiteral("9"), false, true),
                                    block);
    m_shipping->setObjectName(QStringLiteral("shippingAmountField"));
    // Must come before the search below, since Qt creates the clear action only when the button is
    // enabled.
    m_shipping->setClearButtonEnabled(true);
    connect(m_shipping, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_quote)
            m_quote->setShippingAmount(sidebarNumber(text));
    });
    // The clear button means 0, where deleting the text by keyboard means none.
    if (auto *clear = m_shipping->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction"))) {
        // Slots run in the order they were connected and Qt's own was connected when the button
        // was enabled, so this 0 is written last and stays.
        connect(clear, &QAction::triggered, this, [this] {
            if (m_quote)
                m_quote->setShippingAmount(0.0);
        });
    }
    m_shipping->installEventFilter(this);
    layout->addWidget(m_shipping);
    return block;
}

// Watches the title, percent, amount and shipping fields. Other than Escape, events are passed on,
// so the fields keep their normal behaviour on losing the focus.
bool QuoteToolSidebarWidget::eventFilter(QObject *object, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(object);
    if (!field)
        return QWidget::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Dropping the focus sends a FocusOut through this same filter, so the steps below run for
        // Escape too.
        field->clearFocus();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (field == m_title) {
            if (field->text().trimmed().isEmpty() && m_quote) {
                field->setText(QStringLiteral("Special Discount"));
                // setText does not emit textEdited, so the default title has to be stored by hand.
                // Text of spaces alone counts as empty.
                m_quote->setDiscountTitle(field->text());
            }
        } else {
            // Only the display is put in order; the quote got its value while the user was typing.
            // Empty or unreadable text counts as 0, and 0 is shown as an empty field.
            const double value =
                sidebarNumber(field->text().trimmed().isEmpty() ? QStringLiteral("0") : field->text()).value_or(0);
            const QSignalBlocker blocker(field);
            field->setText(sidebarAmountText(value, true));
        }
    }
    return QWidget::eventFilter(object, event);
}

void QuoteToolSidebarWidget::updateData()
{
    if (!m_quote)
        return;
    const QSignalBlocker a(m_percent), b(m_amount), c(m_shipping);
    m_percent->setText(sidebarAmountText(m_quote->percentDiscount(), false));
    m_amount->setText(sidebarAmountText(m_quote->amountDiscount(), false));
    m_shipping->setText(sidebarAmountText(m_quote->shippingAmount(), false));
    m_title->setText(m_quote->discountTitle());
}

void QuoteToolSidebarWidget::setTwoColumns(bool twoColumns)
{
    if (twoColumns == m_twoColumns && m_frame)
        return;
    m_twoColumns = twoColumns;
    arrange();
}

// Moves the blocks into a fresh frame instead of building them again, so the fields keep their
// text, event filters and connections. On the first call there is no old frame to remove.
void QuoteToolSidebarWidget::arrange()
{
    // The old frame stays until the end: while it still owns the blocks, deleting it would delete
    // them as well.
    QPointer<QWidget> old = m_frame;
    auto *frame = new QWidget(this);
    m_frame = frame;
    const QList<QWidget *> blocks{m_typeBlock, m_priceBlock, m_discountBlock, m_taxBlock, m_shippingBlock};
    if (!m_twoColumns) {
        setMinimumWidth(0);
        auto *column = VDLayoutItems::tight(new QVBoxLayout(frame));
        for (int i = 0; i < blocks.size(); ++i) {
            if (i > 0)
                column->addWidget(new VDHorizontalDividerWidget(frame));
            blocks.at(i)->setParent(frame);
            column->addWidget(blocks.at(i));
        }
    } else {
        setMinimumWidth(QuoteToolStyle::defaults().settingsWideWidth);
        auto *row = VDLayoutItems::tight(new QHBoxLayout(frame));
        auto *left = new QVBoxLayout;
        auto *right = new QVBoxLayout;
        for (QWidget *block : blocks)
            block->setParent(frame);
        left->addWidget(m_typeBlock);
        left->addWidget(new VDHorizontalDividerWidget(frame));
        left->addWidget(m_discountBlock);
        left->addStretch(1);
        right->addWidget(m_priceBlock);
        right->addWidget(new VDHorizontalDividerWidget(frame));
        right->addWidget(m_taxBlock);
        right->addWidget(new VDHorizontalDividerWidget(frame));
        right->addWidget(m_shippingBlock);
        right->addStretch(1);
        row->addLayout(left, 1);
        row->addWidget(new VDVerticalDividerWidget(frame));
        row->addLayout(right, 1);
    }
    // setParent hides a widget, so each block has to be shown again after the move.
    for (QWidget *block : blocks)
        block->show();
    layout()->addWidget(frame);
    frame->show();
    if (old)
        delete old.data();
}
