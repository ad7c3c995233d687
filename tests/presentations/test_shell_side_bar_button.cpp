#include "presentations/root/root_shell_style.h"
#include "presentations/root/sidebar/shell_side_bar_button.h"
#include "widgets/base/shared/shell_styles.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtTest>

using namespace ShellStyles;

// A sidebar button keeps its rounded fill from one paint to the next: each paint shows the pixels
// of the fill drawn in place, for the state it is in now, in either direction.
class TestShellSideBarButton : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keptFillShowsThePixelsDrawnInPlace_data();
    void keptFillShowsThePixelsDrawnInPlace();
};

namespace {

enum class Look { selected, pressed };

QColor fillOf(Look look)
{
    return look == Look::selected ? withOpacity(accentColor(), 0.12) : withOpacity(textColor(), 0.075);
}

// The fill as the button drew it in place: a rounded box half a pixel inside its edges.
QImage drawnInPlace(QSize size, const QColor &fill, Qt::LayoutDirection direction)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const qreal radius = RootShellStyle::defaults().sideBarButtonRadius;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, fill);
    return image;
}

QImage rendered(QWidget *button, Qt::LayoutDirection direction)
{
    QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    button->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void show(ShellSideBarButton &button, Look look)
{
    button.setSelected(look == Look::selected);
    button.setDown(look == Look::pressed);
}

} // namespace

void TestShellSideBarButton::keptFillShowsThePixelsDrawnInPlace_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<Look>("first");
    QTest::addColumn<Look>("then");
    for (const auto &[name, direction] :
         {std::pair{"left to right", Qt::LeftToRight}, std::pair{"right to left", Qt::RightToLeft}}) {
        QTest::addRow("%s, selected, then pressed", name) << direction << Look::selected << Look::pressed;
        QTest::addRow("%s, pressed, then selected", name) << direction << Look::pressed << Look::selected;
    }
}

void TestShellSideBarButton::keptFillShowsThePixelsDrawnInPlace()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(Look, first);
    QFETCH(Look, then);
    // No glyph and no label: the fill alone.
    ShellSideBarButton button{QString(), QString()};
    button.resize(button.sizeHint());
    show(button, first);
    const QImage firstFill = drawnInPlace(button.size(), fillOf(first), direction);
    QCOMPARE(rendered(&button, direction), firstFill);
    QCOMPARE(rendered(&button, direction), firstFill);
    show(button, then);
    QCOMPARE(rendered(&button, direction), drawnInPlace(button.size(), fillOf(then), direction));
}

QTEST_MAIN(TestShellSideBarButton)
#include "test_shell_side_bar_button.moc"
