/*
 * Lays out the logo and the bar once, in the constructor; the progress is read there alone, so a
 * later change has to go through the bar that bar() returns.
 */
#include "product_guide_loading_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "presentations/products/product_guide/product_guide_style.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ProductGuideLoadingWidget::ProductGuideLoadingWidget(std::optional<double> progress, QWidget *parent)
    : QWidget(parent), m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("ProductGuideLoadingWidget"));
    const ProductGuideStyle &style = ProductGuideStyle::defaults();
    const int logoSize = style.loadingLogo;
    const int barHeight = style.loadingBarHeight;
    auto *logo = PlainLabel::make(this);
    logo->setPixmap(QPixmap(QStringLiteral(":/assets/images/logo.png"))
                        .scaled(logoSize, logoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    m_bar->setFixedSize(logoSize, barHeight);
    m_bar->setTextVisible(false);
    // The fraction is turned into thousandths: 0.25 sets 250 of 1000. Without a progress, the
    // range 0 to 0 makes Qt draw its busy animation.
    if (progress) {
        m_bar->setRange(0, 1000);
        m_bar->setValue(int(*progress * 1000));
    } else {
        m_bar->setRange(0, 0);
    }
    const AppColors &colors = styles().colors();
    // Half the bar's height as the radius, 6 / 2 = 3, makes its ends fully round.
    m_bar->setStyleSheet(QStringLiteral("QProgressBar { border: none; border-radius: %1px; background: %2; }"
                                        "QProgressBar::chunk { border-radius: %1px; background: %3; }")
                             .arg(barHeight / 2)
                             .arg(AppColors::toCss(colors.accentTintColor), AppColors::toCss(colors.accentColor)));
    auto *layout = new QVBoxLayout(this);
    // The free height is shared 1 to 2, a third above the logo and the rest under the bar.
    layout->addStretch(1);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(m_bar, 0, Qt::AlignHCenter);
    layout->addStretch(2);
}
