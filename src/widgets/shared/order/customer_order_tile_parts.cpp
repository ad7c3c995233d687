#include "customer_order_tile_parts.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/settings/settings_controller.h"
#include "l10n/fixed_texts.h"
#include "l10n/text_accessors.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/vd_fitted_label.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/shared/card_ground.h"
#include "widgets/shared/order/customer_contact_tile_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kTilePartsCardWidth = 360;

// One cell of a lines table: thin borders, the heading and every second line filled.
class TilePartsLineCell final : public QWidget {
public:
    TilePartsLineCell(QColor fill, QWidget *parent) : QWidget(parent), m_fill(std::move(fill)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_fill.isValid())
            painter.fillRect(rect(), m_fill);
        painter.setPen(QPen(styles().colors().mutedTextColor, 0.25));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0, 0, -0.25, -0.25));
    }

private:
    QColor m_fill;
};

} // namespace

namespace CustomerOrderTileParts {

namespace {

QLabel *styled(QLabel *label, const QColor &color, int weight, qreal size)
{
    label->setFont(AppTextStyle{color, weight, size}.font());
    VDKitPalette::setTextColor(label, color);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

QLabel *label(const QString &text, const QColor &color, int weight, qreal size, QWidget *parent)
{
    return styled(PlainLabel::make(text, parent), color, weight, size);
}

QLabel *cellText(const QString &text, const QColor &color, int weight, qreal size, QWidget *parent)
{
    QLabel *shown = styled(new VDFittedLabel(text, parent), color, weight, size);
    shown->setAlignment(Qt::AlignCenter);
    return shown;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    QLabel *shown = label(text, styles().colors().mutedTextColor, 400, AppTypeScale::body, parent);
    // Latin captions ("VAT (5%)") keep to the reading start of an Arabic panel too.
    const Qt::Alignment start = SettingsController::instance().isRtl() ? Qt::AlignRight : Qt::AlignLeft;
    shown->setAlignment(start | Qt::AlignAbsolute | Qt::AlignVCenter);
    return shown;
}

QLabel *value(const QString &text, QWidget *parent)
{
    QLabel *shown = label(text, styles().colors().textColor, 400, AppTypeScale::bodyLarge, parent);
    shown->setWordWrap(true);
    // A wrapped text takes the direction of its words: it keeps to the reading start instead.
    const Qt::Alignment start = SettingsController::instance().isRtl() ? Qt::AlignRight : Qt::AlignLeft;
    shown->setAlignment(start | Qt::AlignAbsolute | Qt::AlignTop);
    return shown;
}

QWidget *pair(const QString &captionText, const QString &valueText, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(caption(captionText, box));
    column->addWidget(value(valueText, box));
    return box;
}

QStringList addPairsRow(QVBoxLayout *column, const QList<QPair<QString, QString>> &pairs, QWidget *parent)
{
    auto *row = new QHBoxLayout();
    row->setSpacing(10);
    QStringList texts;
    for (const auto &[captionText, valueText] : pairs) {
        row->addWidget(pair(captionText, valueText, parent), 1);
        texts << captionText << valueText;
    }
    column->addLayout(row);
    return texts;
}

QHBoxLayout *managerCaption(const QString &text, QWidget *parent)
{
    auto *row = new QHBoxLayout();
    row->addWidget(caption(text, parent));
    auto *icon = PlainLabel::make(parent);
    icon->setPixmap(
        styles().icons().user.pixmap(AppTypeScale::subtitle, styles().colors().textColor, parent->devicePixelRatioF()));
    row->addWidget(icon);
    row->addStretch(1);
    return row;
}

QString discountCaption(const std::optional<QString> &title)
{
    return title && !title->trimmed().isEmpty() ? title->trimmed() : Tr::constantDiscount();
}

QWidget *lineCell(QWidget *content, const QColor &fill, QWidget *parent)
{
    auto *box = new TilePartsLineCell(fill, parent);
    auto *inner = new QHBoxLayout(box);
    inner->setContentsMargins(6, 8, 6, 8);
    content->setParent(box);
    inner->addWidget(content, 1, Qt::AlignCenter);
    return box;
}

QColor headingFill()
{
    return AppColors::withOpacity(styles().colors().mutedTextColor, 0.025);
}

QColor lineFill(int line)
{
    return line % 2 == 1 ? AppColors::withOpacity(styles().colors().mutedTextColor, 0.05) : QColor();
}

QWidget *managerCard(const OrderMatrixAMRemoteModel &manager, QWidget *window)
{
    const AppColors &colors = styles().colors();
    auto *card = new QFrame(window);
    card->setObjectName(QStringLiteral("customerOrderManagerCard"));
    CardGround::fill(card, colors.backgroundColor);
    VDShadowStyle{20, 4, 0.25}.apply(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    const QList<std::tuple<QString, std::optional<QString>, CustomerContactTileWidget::Kind>> entries{
        {Tr::constantEmail(), manager.email, CustomerContactTileWidget::Kind::email},
        {Tr::constantMobile(), manager.mobile, CustomerContactTileWidget::Kind::mobile},
        {FixedTexts::whatsApp(), manager.whatsapp, CustomerContactTileWidget::Kind::whatsapp}};
    for (const auto &[title, text, kind] : entries)
        if (text && !text->trimmed().isEmpty())
            column->addWidget(new CustomerContactTileWidget(title, text->trimmed(), kind, card));
    card->setFixedWidth(kTilePartsCardWidth);
    card->adjustSize();
    return card;
}

void drillDown(const QString &id, const QString &name, const QString &type)
{
    OrderOtherAnalysisTabParamsEntity entry;
    entry.id = id;
    entry.name = name;
    entry.type = type;
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.resetHistory();
    orders.openOtherTabEntry(entry);
}

} // namespace CustomerOrderTileParts
