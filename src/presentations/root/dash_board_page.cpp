#include "dash_board_page.h"

#include "core/reactive.h"
#include "l10n/app_localizations.h"
#include "presentations/root/welcome/welcome_page_widget.h"

#include <QPointer>
#include <QVBoxLayout>

DashBoardPage::DashBoardPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DashBoardPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The welcome page is made again in the new language and direction.
    Reactive::watch<const AppLocalizations *>(this, &AppLocalizations::current, [this, layout](const AppLocalizations *) {
        if (m_welcome) {
            m_welcome->hide();
            m_welcome->deleteLater();
        }
        m_welcome = new WelcomePageWidget(this);
        layout->addWidget(m_welcome);
    });
}

WelcomePageWidget *DashBoardPage::welcome() const
{
    return qobject_cast<WelcomePageWidget *>(m_welcome.data());
}
