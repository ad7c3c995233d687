#include "dash_board_page.h"

#include "core/reactive.h"
#include "l10n/app_localizations.h"
#include "presentations/root/welcome/welcome_page_widget.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QEvent>
#include <QVBoxLayout>

DashBoardPage::DashBoardPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DashBoardPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The welcome page is made again in the new language and direction: at once on screen, when
    // next shown otherwise.
    Reactive::watch<const AppLocalizations *>(this, &AppLocalizations::current, [this](const AppLocalizations *) {
        m_welcomeStale = true;
        if (isVisible())
            makeWelcome();
    });
}

WelcomePageWidget *DashBoardPage::welcome() const
{
    return qobject_cast<WelcomePageWidget *>(m_welcome.data());
}

void DashBoardPage::setVisible(bool visible)
{
    // Made before the page shows, so that it shows with it.
    if (visible && m_welcomeStale)
        makeWelcome();
    QWidget::setVisible(visible);
}

bool DashBoardPage::event(QEvent *event)
{
    // Polished before its window first shows, not hidden: it shows with the window, and the start
    // lays its welcome page out while it waits.
    if (event->type() == QEvent::Polish && m_welcomeStale && !isHidden())
        makeWelcome();
    return QWidget::event(event);
}

void DashBoardPage::makeWelcome()
{
    m_welcomeStale = false;
    if (m_welcome) {
        VDLayoutItems::hideThenDeleteLater(m_welcome);
    }
    m_welcome = new WelcomePageWidget(this);
    m_layout->addWidget(m_welcome);
}
