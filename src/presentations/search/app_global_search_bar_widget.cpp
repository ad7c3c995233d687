/*
 * Holds the query field and the results panel of the search dialog and keeps both fitted to the
 * window around them. The field and the results share one text controller, which is how typed text
 * reaches the results. The panel starts hidden and its visibility follows the results'
 * contentFitted signal. Sizes are first estimated from the active window in the constructor, then
 * taken from the real top-level window once the widget is shown, and again at each resize of that
 * window through an event filter.
 */
#include "app_global_search_bar_widget.h"

#include "presentations/search/global_search_style.h"
#include "widgets/base/plain_label.h"
#include "app_searched_data_widget.h"
#include "global_search_navigation.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/global_search/global_search_detail_caches.h"
#include "l10n/text_accessors.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QApplication>

#include <algorithm>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The results panel: the content's own background with rounded corners.
class GlobalSearchPanel final : public QWidget {
public:
    explicit GlobalSearchPanel(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("searchPanel")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(AppColors::withOpacity(styles().colors().textColor, 0.1));
        painter.setBrush(styles().colors().backgroundColor);
        // The outline is one pixel wide and centred on the path. Moving the path in by half a
        // pixel, so that a box 700 wide is drawn from 0.5 to 699.5, keeps the whole line inside
        // the widget and on full pixels.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppSpacing::controlPadding,
                                AppSpacing::controlPadding);
    }
};
} // namespace

AppGlobalSearchBarWidget::AppGlobalSearchBarWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("appGlobalSearch"));
    // Each opening starts without the order and quote details of the last one.
    GlobalSearchDetailCaches::instance().reset();
    // Created before the field and the results, since both are given this same controller.
    m_searchController = new VDTextController(QString(), this);
    const AppColors &colors = styles().colors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, GlobalSearchStyle::defaults().barTop, 0, 0);
    column->setSpacing(AppSpacing::controlPadding);

    m_field = new textfields::VDTextField(1, this);
    m_field->setObjectName(QStringLiteral("searchField"));
    VDTextFieldStyle style = textfields::VDTextField::defaultStyle();
    style.filled = true;
    style.fillColor = colors.backgroundColor;
    m_field->setFieldStyle(style);
    m_field->setController(m_searchController);
    m_field->setHintText(Tr::textFieldHintTextSearch());
    m_field->setAutofocus(true);
    auto *icon = PlainLabel::make();
    icon->setPixmap(styles().icons().search.pixmap(GlobalSearchStyle::defaults().barIcon, colors.mutedTextColor));
    m_field->setPrefix(icon);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("searchClose"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(styles().icons().close.icon(GlobalSearchStyle::defaults().barIcon, colors.mutedTextColor));
    connect(close, &QToolButton::clicked, this, [this] { GlobalSearchNavigation::closeSearch(this); });
    m_field->setSuffix(close);
    column->addWidget(m_field);

    auto *panel = new GlobalSearchPanel(this);
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(AppSpacing::hairline, AppSpacing::hairline, AppSpacing::hairline,
                                    AppSpacing::hairline);
    // The widget has no top-level window of its own to measure yet, so the active one serves;
    // without one the minimum width is used.
    QWidget *window = QApplication::activeWindow();
    m_results = new AppSearchedDataWidget(
        m_searchController, dialogWidthFor(window ? window->width() : GlobalSearchStyle::defaults().dialogMinimumWidth),
        panel);
    panelColumn->addWidget(m_results);
    column->addWidget(panel);
    connect(m_results, &AppSearchedDataWidget::contentFitted, panel, &QWidget::setVisible);
    // Hidden from the start, so no empty frame stands under the field before there is something to
    // fit.
    panel->setVisible(false);
    fitToWindow();
}

// Lets go of the details when the dialog's content is destroyed, instead of holding them until the
// next opening resets them.
AppGlobalSearchBarWidget::~AppGlobalSearchBarWidget()
{
    GlobalSearchDetailCaches::instance().reset();
}

// With limits of 700 and 1000, a window 1600 wide gives 800, one of 1000 gives 500 and is raised
// to 700, and one of 2400 gives 1200 and is lowered to 1000.
qreal AppGlobalSearchBarWidget::dialogWidthFor(int windowWidth)
{
    return std::clamp(windowWidth * 0.5, qreal(GlobalSearchStyle::defaults().dialogMinimumWidth),
                      qreal(GlobalSearchStyle::defaults().dialogMaximumWidth));
}

void AppGlobalSearchBarWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget that is its own window has nothing around it to follow. The comparison with the
    // watched window keeps repeated showings from installing the filter again.
    if (QWidget *top = window(); top && top != this && top != m_watchedWindow) {
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
    // The watched window is known from here on, so this replaces the constructor's estimate. It
    // has to come after the block above.
    fitToWindow();
    m_field->focusInput();
}

bool AppGlobalSearchBarWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The window's event is only observed: the base class's result is returned, so the resize
    // still reaches the window. A window watched earlier fails the comparison and is ignored.
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        fitToWindow();
    return QWidget::eventFilter(watched, event);
}

// Sets the width from the window and gives the results what is left of its height. With a bar top
// of 20, a field 40 high, a padding of 8 and a section break of 32, a window 900 high leaves 900 -
// 68 - 32 = 800. The watched pointer turns null when its window is destroyed, and the active
// window then takes over.
void AppGlobalSearchBarWidget::fitToWindow()
{
    QWidget *top = m_watchedWindow ? m_watchedWindow.data() : QApplication::activeWindow();
    const int windowWidth = top ? top->width() : GlobalSearchStyle::defaults().dialogMinimumWidth;
    const int windowHeight = top ? top->height() : GlobalSearchStyle::defaults().dialogMinimumWidth;
    setFixedWidth(int(dialogWidthFor(windowWidth)));
    const int fieldBottom =
        GlobalSearchStyle::defaults().barTop + m_field->sizeHint().height() + AppSpacing::controlPadding;
    m_results->setMaximumPanelHeight(windowHeight - fieldBottom - AppSpacing::sectionBreak);
}

void AppGlobalSearchBarWidget::mousePressEvent(QMouseEvent *event)
{
    // The gap above the field belongs to the backdrop: a click there closes, as outside.
    const QPoint at = event->position().toPoint();
    // The panel is found as the parent of the results, so the results must stay its direct child.
    const QWidget *panel = m_results->parentWidget();
    // A hidden panel still has a geometry, so its visibility is tested first; otherwise clicks on
    // an area that looks empty would be taken as inside. The spacing between the field and the
    // panel counts as outside too.
    if (!m_field->geometry().contains(at) && !(panel->isVisible() && panel->geometry().contains(at))) {
        GlobalSearchNavigation::closeSearch(this);
        return;
    }
    QWidget::mousePressEvent(event);
}
