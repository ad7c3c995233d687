/*
 * Builds the titles, one-row tables, status icons and flags that make up the order details. The
 * add functions append to the caller's column in the order they are called, and hand back the
 * table they parented to `body` so the caller can work on it further. Colours and sizes are read
 * while a piece is built, except for the grey flag box, which reads its colour at each paint. The
 * icon and flag functions return widgets without a parent, which the caller has to place. A flag
 * asked for while the countries load fills itself in later.
 */
#include "my_order_matrix_details_parts.h"

#include "presentations/menu/my_order_matrix/my_order_matrix_style.h"
#include "widgets/base/plain_label.h"
#include "constants/app_type_scale.h"
#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "functions/my_order_matrix/my_order_matrix_order_search.h"
#include "functions/status_colors.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_details_table_widget.h"
#include "l10n/text_accessors.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// A rounded grey box, or the flag image clipped to the rounded box.
class MyOrderDetailsFlagBox final : public QWidget {
public:
    // The argument has been moved from by the time the body runs, so the checks there must read
    // `m_flag`. The object name records which of the two looks the box has.
    MyOrderDetailsFlagBox(QPixmap flag, QWidget *parent) : QWidget(parent), m_flag(std::move(flag))
    {
        setFixedSize(MyOrderMatrixStyle::defaults().flag);
        setObjectName(m_flag.isNull() ? QStringLiteral("detailsFlagMissing") : QStringLiteral("detailsFlag"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        // The grey box has a corner radius of 6, a flag one of 4.
        clip.addRoundedRect(QRectF(rect()), m_flag.isNull() ? 6 : 4, m_flag.isNull() ? 6 : 4);
        if (m_flag.isNull()) {
            painter.fillPath(clip, styles().colors().mutedTextColor);
            return;
        }
        painter.setClipPath(clip);
        // Scaled by height alone to keep the flag's proportions. In the 36 by 24 box a 60 by 30
        // picture becomes 48 by 24 and loses 12 at its right edge, while a narrower one leaves the
        // right side unpainted.
        const QPixmap scaled = m_flag.scaledToHeight(height(), Qt::SmoothTransformation);
        painter.drawPixmap(QPointF(0, 0), scaled);
    }

private:
    QPixmap m_flag;
};

} // namespace

namespace MyOrderMatrixDetailsParts {

void addSectionTitle(QVBoxLayout *column, const QString &title)
{
    column->addSpacing(MyOrderMatrixStyle::defaults().sectionTitleTop);
    auto *label = PlainLabel::make(title);
    label->setFont(AppTextStyle{styles().colors().mutedTextColor, 500, AppTypeScale::subtitle}.font());
    VDKitPalette::setTextColor(label, styles().colors().mutedTextColor);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(label);
    column->addSpacing(MyOrderMatrixStyle::defaults().sectionTitleGap);
}

MyOrderMatrixDetailsTableWidget *addTotals(QVBoxLayout *column, QWidget *body, const QString &vatCaption,
                                           const QString &symbol, const std::optional<QString> &discount,
                                           const std::optional<QString> &vatAmount,
                                           const std::optional<QString> &shipping,
                                           const std::optional<QString> &grandTotal)
{
    using MyOrderMatrixOrderSearch::amountText;
    addSectionTitle(column, Tr::constantExtras() + QStringLiteral(" & ") + Tr::constantTotal());
    auto *totals = new MyOrderMatrixDetailsTableWidget(
        {{Tr::constantDiscount()}, {vatCaption}, {Tr::constantShipment()}, {Tr::constantGrandTotal()}}, body);
    // The cells must follow the order of the captions above. The symbol is put in front outside
    // `amountText`, so it shows whatever that returns for an absent amount. The empty string fills
    // the tooltip's place so that the weight of 500 can be given.
    totals->addRow({{symbol + amountText(discount)},
                    {symbol + amountText(vatAmount)},
                    {symbol + amountText(shipping)},
                    {symbol + amountText(grandTotal), QString(), 500}});
    column->addWidget(totals);
    return totals;
}

MyOrderMatrixDetailsTableWidget *addAddress(QVBoxLayout *column, QWidget *body,
                                            const std::optional<QString> &billingAddress,
                                            const std::optional<QString> &remark)
{
    addSectionTitle(column, Tr::constantAddress());
    auto *address =
        new MyOrderMatrixDetailsTableWidget({{Tr::constantBillingAddress()}, {Tr::constantRemarks()}}, body);
    // The final true lets both texts wrap, so a long address makes the row taller instead of being
    // cut with an ellipsis.
    address->addRow({{orDash(billingAddress), QString(), 400, true}, {orDash(remark), QString(), 400, true}});
    column->addWidget(address);
    return address;
}

void paintPanelBackground(QWidget *widget)
{
    // Auto-fill paints with the widget's background role, so both Window and Base get the colour
    // and the result doesn't depend on which one the widget uses.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, styles().colors().backgroundColor);
    palette.setColor(QPalette::Base, styles().colors().backgroundColor);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QString orDash(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? *text : QStringLiteral("\u2013");
}

QString productStatusTooltip(OrderProductStatusEnum status)
{
    switch (status) {
    case OrderProductStatusEnum::open: return Tr::constantOpen();
    case OrderProductStatusEnum::partial: return Tr::constantPartial();
    case OrderProductStatusEnum::completed: return Tr::constantCompleted();
    }
    // Reached only by a value outside the enumerators above; the tooltip is then empty.
    return {};
}

// The colour comes from casting the status to the payment status with the same number, so
// reordering either enum changes the colours here. The label has no parent until it is placed, for
// instance as a table cell's `widget`, which the table takes over.
QWidget *productStatusIcon(OrderProductStatusEnum status)
{
    // The line statuses take the payment statuses' colours by position.
    const QColor colour = StatusColors::getOrderPaymentStatusColor(OrderPaymentStatus(int(status)));
    const AppIcon &icon =
        status == OrderProductStatusEnum::open ? styles().icons().errorCircle : styles().icons().tickCircle;
    auto *label = PlainLabel::make();
    label->setPixmap(icon.pixmap(24, colour, label->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(PlainLabel::toolTip(productStatusTooltip(status)));
    label->setObjectName(QStringLiteral("detailsLineStatus"));
    return label;
}

QWidget *countryFlag(const std::optional<QString> &country)
{
    VDCountriesSource &source = VDCountriesSource::shared();
    if (source.state() == VDCountriesSource::State::loading) {
        auto *holder = new QWidget;
        // Fixed at the flag's size, so the layout around it doesn't move when the shimmer gives
        // way to the flag.
        holder->setFixedSize(MyOrderMatrixStyle::defaults().flag);
        auto *box = new QVBoxLayout(holder);
        box->setContentsMargins(0, 0, 0, 0);
        auto *shimmer = new VDShimmerBox(4, holder);
        shimmer->setObjectName(QStringLiteral("detailsFlagLoading"));
        box->addWidget(shimmer);
        // The shimmer is the connection's context: if the holder is destroyed first, the
        // connection goes with it and `box` is not touched. Calling `countryFlag` again takes the
        // branch for the state the source has by then. The shimmer is removed with `deleteLater`
        // because this handler is still running on its connection.
        QObject::connect(&source, &VDCountriesSource::settled, shimmer, [shimmer, box, country] {
            box->addWidget(countryFlag(country));
            shimmer->deleteLater();
        });
        return holder;
    }
    QPixmap flag;
    // A null pixmap means the grey box, so a failed list, an absent country, a name without a
    // match and a picture that can't be loaded all end the same way.
    if (country && source.state() == VDCountriesSource::State::loaded)
        for (const auto &entry : source.list())
            if (entry.countryName == *country) {
                // An entry without a code skips the path lookup. The search stops at the first
                // matching name even when that entry yields no flag.
                const std::optional<QString> path =
                    entry.iso2.isEmpty() ? std::nullopt : VDCountryFlagViewerWidget::flagAssetPath(entry.iso2);
                if (path)
                    flag.load(*path);
                break;
            }
    return new MyOrderDetailsFlagBox(flag, nullptr);
}

} // namespace MyOrderMatrixDetailsParts
