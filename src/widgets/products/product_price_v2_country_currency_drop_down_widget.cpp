/*
 * Draws a pill button for choosing the country and currency of prices, and runs its menus. Menu
 * actions write two observable indexes through chooseCountry and chooseCurrency; notifiers on
 * these call the onChanged callback and repaint the button. The allowed list is read afresh from
 * AuthController wherever it is needed, and an index that does not fit it is shown as the first
 * entry. The menu is built anew at each opening, with one style for the sub-menu delays and a
 * placement filter for each currency sub-menu.
 */
#include "product_price_v2_country_currency_drop_down_widget.h"

#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "product_panel_table.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"

#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QTimer>
#include <QPainterPath>

namespace {

constexpr int kChooserFlagWidth = 32;
constexpr int kChooserFlagHeight = 20;

// The image is stretched to the given size and cut to rounded corners. An unknown code or an asset
// that fails to load gives a block in the muted text colour of the same size, so the space taken
// does not change.
QPixmap chooserFlag(const QString &iso2, int width, int height, int radius)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width, height), radius, radius);
    painter.setClipPath(clip);
    const std::optional<QString> path = VDCountryFlagViewerWidget::flagAssetPath(iso2);
    QPixmap image;
    if (path && image.load(*path)) {
        painter.drawPixmap(QRect(0, 0, width, height), image);
    } else {
        painter.fillRect(QRect(0, 0, width, height), styles().colors().mutedTextColor);
    }
    return pixmap;
}

// Currency sub-menus open at once when the pointer rests on their country and close 150 ms
// after it moves on, unless it has moved into them.
constexpr int kSubMenuCloseMs = 150;

// Answers only the two sub-menu delay hints itself; other hints go to the base style, so the menus
// otherwise look and behave as usual.
class SubMenuTiming final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Menu_SubMenuPopupDelay)
            return 0;
        if (hint == SH_Menu_SubMenuSloppyCloseTimeout)
            return kSubMenuCloseMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Places a currency sub-menu beside its country row, away from the menu's end side (to the left
// of the row in a left-to-right interface, 2 further right), and closes it 150 ms after the
// pointer leaves it or leaves the menu without entering it.
class CurrencySubMenuPlacement final : public QObject {
public:
    // The filter is a child of the sub-menu, so it and its timer are destroyed together with it.
    CurrencySubMenuPlacement(QMenu *menu, QMenu *sub, bool rtl) : QObject(sub), m_menu(menu), m_sub(sub), m_rtl(rtl)
    {
        m_closeTimer.setSingleShot(true);
        m_closeTimer.setInterval(kSubMenuCloseMs);
        connect(&m_closeTimer, &QTimer::timeout, this, [this] {
            // The pointer is tested when the timer fires, not when it starts, because by then it
            // may have reached the sub-menu. A menu is a window of its own, so its geometry is in
            // screen coordinates like the cursor position.
            if (m_sub && m_sub->isVisible() && !m_sub->geometry().contains(QCursor::pos()))
                m_sub->hide();
        });
        sub->installEventFilter(this);
        menu->installEventFilter(this);
    }

    // For a row from x 500 to 700 and a sub-menu 120 wide, the place before the row is 500 - 120 +
    // 2 = 382 and the place after it is 702. Left to right, 382 is taken unless the screen's free
    // area starts further right, say at 400; then it is 702.
    [[nodiscard]] static QPoint topLeftFor(const QMenu *menu, const QMenu *sub, bool rtl)
    {
        const QRect row = menu->actionGeometry(sub->menuAction());
        const QPoint rowTopLeft = menu->mapToGlobal(row.topLeft());
        // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the true
        // edge.
        const QPoint rowTopRight = menu->mapToGlobal(QPoint(row.right() + 1, row.top()));
        // Before it is shown the sub-menu may not have its final width, so the size hint stands
        // in.
        const int width = sub->isVisible() ? sub->width() : sub->sizeHint().width();
        const QPoint before(rowTopLeft.x() - width + 2, rowTopLeft.y());
        const QPoint after(rowTopRight.x() + 2, rowTopRight.y());
        // Where the screen has no room on that side, the other side.
        const QScreen *screen = menu->screen();
        // Without a screen the rectangle is invalid, and the preferred side is kept.
        const QRect room = screen ? screen->availableGeometry() : QRect();
        if (rtl)
            return room.isValid() && after.x() + width > room.right() + 1 ? before : after;
        return room.isValid() && before.x() < room.left() ? after : before;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_sub) {
            // QMenu has already chosen its own position when the Show event arrives, so this move
            // replaces it.
            if (event->type() == QEvent::Show && m_menu)
                m_sub->move(topLeftFor(m_menu, m_sub, m_rtl));
            else if (event->type() == QEvent::Enter)
                m_closeTimer.stop();
            else if (event->type() == QEvent::Leave)
                m_closeTimer.start();
        } else if (watched == m_menu && event->type() == QEvent::Leave && m_sub && m_sub->isVisible()) {
            // The pointer also leaves the menu when it passes into the sub-menu; the sub-menu's
            // Enter event then stops the timer.
            m_closeTimer.start();
        }
        // The filter only watches, so both menus still handle their events themselves.
        return false;
    }

private:
    // Guarded pointers become null when a menu is destroyed, which the filter and the timer test
    // before use.
    QPointer<QMenu> m_menu;
    QPointer<QMenu> m_sub;
    bool m_rtl;
    QTimer m_closeTimer;
};

// An index out of range becomes 0, not the nearest end: 5 in a list of 3 gives 0. An empty list
// also gives 0, so callers must test for one before using the result.
int chooserClamp(int index, qsizetype size)
{
    return index >= 0 && index < size ? index : 0;
}

} // namespace

ProductPriceV2CountryCurrencyDropDownWidget::ProductPriceV2CountryCurrencyDropDownWidget(int countryIndex,
                                                                                         int currencyIndex,
                                                                                         OnChanged onChanged,
                                                                                         QWidget *parent)
    : QAbstractButton(parent), m_onChanged(std::move(onChanged)), m_countryIdx(countryIndex),
      m_currencyIdx(currencyIndex)
{
    setObjectName(QStringLiteral("ProductPriceV2CountryCurrencyDropDownWidget"));
    setCursor(Qt::PointingHandCursor);
    const auto report = [this] {
        if (m_onChanged)
            m_onChanged(m_countryIdx.value(), m_currencyIdx.value());
        update();
    };
    // Notifiers run on later changes only, so the starting indexes are not reported, and neither
    // is setting an index to the value it already has. They are kept as members because destroying
    // a QPropertyNotifier ends its callback.
    m_countryNotifier = m_countryIdx.addNotifier(report);
    m_currencyNotifier = m_currencyIdx.addNotifier(report);
    connect(this, &QAbstractButton::clicked, this, &ProductPriceV2CountryCurrencyDropDownWidget::showCountryMenu);
    // Another access level can add or remove choices, which affects whether the button shows and
    // how wide its caption is.
    Reactive::watch<AppAccessLevelEntity>(
        this, [] { return AuthController::instance().accessLevel(); },
        [this](const AppAccessLevelEntity &) { refresh(); });
}

ProductPriceV2CountryCurrencyDropDownWidget::~ProductPriceV2CountryCurrencyDropDownWidget()
{
    if (m_menu)
        m_menu->deleteLater();
}

QList<ProductPriceV2ColumnFilterDataEntity> ProductPriceV2CountryCurrencyDropDownWidget::allowed() const
{
    return AuthController::instance().accessLevel().getAccessLevelDataList();
}

void ProductPriceV2CountryCurrencyDropDownWidget::refresh()
{
    const QList<ProductPriceV2ColumnFilterDataEntity> list = allowed();
    const bool nothingToChoose = list.isEmpty() || (list.size() == 1 && list.first().currencies.size() == 1);
    setVisible(!nothingToChoose);
    // The caption can differ under the new list, so the layout has to ask for the size hint again.
    updateGeometry();
    update();
}

QString ProductPriceV2CountryCurrencyDropDownWidget::label() const
{
    const QList<ProductPriceV2ColumnFilterDataEntity> list = allowed();
    if (list.isEmpty())
        return {};
    // The stored index may come from a longer list: with 2 countries allowed, index 4 shows the
    // first.
    const ProductPriceV2ColumnFilterDataEntity &country = list.at(chooserClamp(m_countryIdx.value(), list.size()));
    if (country.currencies.isEmpty())
        return {};
    const auto &currency = country.currencies.at(chooserClamp(m_currencyIdx.value(), country.currencies.size()));
    return QLatin1Char('(') + (currency.symbol.isEmpty() ? currency.currency : currency.symbol) + QLatin1Char(')');
}

QString ProductPriceV2CountryCurrencyDropDownWidget::flagIso2() const
{
    const QList<ProductPriceV2ColumnFilterDataEntity> list = allowed();
    return list.isEmpty() ? QString() : list.at(chooserClamp(m_countryIdx.value(), list.size())).iso2.toLower();
}

// An index outside the allowed list, or a country without currencies, leaves the choice as it was.
void ProductPriceV2CountryCurrencyDropDownWidget::chooseCountry(int countryIndex)
{
    const QList<ProductPriceV2ColumnFilterDataEntity> list = allowed();
    if (countryIndex < 0 || countryIndex >= list.size() || list.at(countryIndex).currencies.isEmpty())
        return;
    // The currency is reset first so that the new country is never reported with the old country's
    // currency index. Going from (0, 2) to country 1 reports (0, 0) and then (1, 0).
    m_currencyIdx = 0;
    m_countryIdx = countryIndex;
}

// The indexes are taken unchecked, so callers must pass positions from the allowed list. The first
// report can still carry the old currency: going from (0, 2) to (1, 1) reports (1, 2) and then (1,
// 1).
void ProductPriceV2CountryCurrencyDropDownWidget::chooseCurrency(int countryIndex, int currencyIndex)
{
    m_countryIdx = countryIndex;
    m_currencyIdx = currencyIndex;
}

QMenu *ProductPriceV2CountryCurrencyDropDownWidget::buildMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("priceCountryMenu"));
    const bool rtl = SettingsController::instance().isRtl();
    menu->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    auto *timing = new SubMenuTiming;
    // setStyle does not take ownership, so the menu is made the style's parent and the style lives
    // as long as the menu does.
    timing->setParent(menu);
    menu->setStyle(timing);
    const QStringList upper = SettingsController::instance().upperCaseCountries;
    const QList<ProductPriceV2ColumnFilterDataEntity> list = allowed();
    for (int i = 0; i < list.size(); ++i) {
        const ProductPriceV2ColumnFilterDataEntity &country = list.at(i);
        const QIcon flag(chooserFlag(country.iso2.toLower(), 28, 18, 3));
        const QString name = ProductPanelTable::countryDisplayName(country.country, upper);
        const bool chosenCountry = i == m_countryIdx.value();
        // Two or more currencies need a sub-menu. With one, the country row itself is the choice
        // and shows the symbol, or the code in capitals without one. A country with none is listed
        // too, but chooseCountry ignores it.
        if (country.currencies.size() >= 2) {
            QMenu *sub = menu->addMenu(flag, name);
            sub->setObjectName(QStringLiteral("priceCurrencyMenu"));
            // Child widgets do not inherit a style set with setStyle, so each sub-menu is given it
            // directly.
            sub->setStyle(timing);
            // The sub-menu owns this object, so no pointer is kept.
            new CurrencySubMenuPlacement(menu, sub, rtl);
            for (int j = 0; j < country.currencies.size(); ++j) {
                const auto &currency = country.currencies.at(j);
                QAction *action =
                    sub->addAction(currency.currency.toUpper() + QStringLiteral("    ") + currency.symbol);
                action->setCheckable(true);
                action->setChecked(chosenCountry && j == m_currencyIdx.value());
                // i and j are positions in the list as read when this menu was built.
                connect(action, &QAction::triggered, this, [this, i, j] { chooseCurrency(i, j); });
            }
            sub->menuAction()->setCheckable(true);
            sub->menuAction()->setChecked(chosenCountry);
        } else {
            QString trailing;
            if (country.currencies.size() == 1) {
                const auto &only = country.currencies.first();
                trailing = only.symbol.isEmpty() ? only.currency.toUpper() : only.symbol;
            }
            QAction *action =
                menu->addAction(flag, trailing.isEmpty() ? name : name + QStringLiteral("    ") + trailing);
            action->setCheckable(true);
            action->setChecked(chosenCountry);
            connect(action, &QAction::triggered, this, [this, i] { chooseCountry(i); });
        }
    }
    return menu;
}

void ProductPriceV2CountryCurrencyDropDownWidget::showCountryMenu()
{
    // A closed menu is kept until the next opening and then replaced, so the rows and check marks
    // match the current list and indexes.
    if (m_menu)
        m_menu->deleteLater();
    m_menu = buildMenu();
    m_isOpened = true;
    update();
    // The menu is a child of the button and can hide while the button is being destroyed; the
    // guarded pointer is null then and the callback does nothing.
    QPointer<ProductPriceV2CountryCurrencyDropDownWidget> self(this);
    connect(m_menu, &QMenu::aboutToHide, this, [self] {
        if (!self)
            return;
        self->m_isOpened = false;
        self->update();
    });
    // Below the button, its end edges lined up.
    const bool rtl = SettingsController::instance().isRtl();
    m_menu->adjustSize();
    // For a button 120 wide and 36 high and a menu 200 wide, the left-to-right point is (-80, 44)
    // in the button, so the right edges meet. Right to left, x is 0 and the left edges meet.
    const QPoint anchor = rtl ? mapToGlobal(QPoint(0, height() + 8))
                              : mapToGlobal(QPoint(width() - m_menu->sizeHint().width(), height() + 8));
    // popup returns at once, so the opened state is cleared in the aboutToHide handler and not
    // after this call.
    m_menu->popup(anchor);
}

QSize ProductPriceV2CountryCurrencyDropDownWidget::sizeHint() const
{
    const QFontMetrics metrics(font());
    // These widths must match the steps in paintEvent: padding, flag, gap, caption, gap, arrow,
    // padding. A caption 30 wide gives 12 + 32 + 6 + 30 + 16 + 18 + 12 = 126.
    return {12 + kChooserFlagWidth + 6 + metrics.horizontalAdvance(label()) + 16 + 18 + 12, 36};
}

void ProductPriceV2CountryCurrencyDropDownWidget::paintEvent(QPaintEvent *)
{
    const AppColors &colors = styles().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal penWidth = m_isOpened ? 1.25 : 0.75;
    painter.setPen(QPen(m_isOpened ? colors.accentColor : colors.textColor, penWidth));
    // A stroke is centred on its path, so the outline is moved inwards to keep the widget's edge
    // from cutting it.
    const QRectF pill = QRectF(rect()).adjusted(penWidth, penWidth, -penWidth, -penWidth);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    int x = 12;
    const int flagTop = (height() - kChooserFlagHeight) / 2;
    painter.drawPixmap(x, flagTop, chooserFlag(flagIso2(), kChooserFlagWidth, kChooserFlagHeight, 4));
    x += kChooserFlagWidth + 6;
    painter.setPen(colors.textColor);
    const QString caption = label();
    const int captionWidth = QFontMetrics(font()).horizontalAdvance(caption);
    // The 2 extra pixels only give the text room; x moves on by the measured width, as sizeHint
    // counts it.
    painter.drawText(QRect(x, 0, captionWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, caption);
    x += captionWidth + 16;
    const AppIcon &arrow = m_isOpened ? styles().icons().chevronUp : styles().icons().chevronDown;
    painter.drawPixmap(x, (height() - 18) / 2, arrow.icon(18, colors.textColor).pixmap(18, 18));
}
