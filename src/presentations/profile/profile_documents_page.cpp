/*
 * Wraps the documents home page in a plain widget with its own background and no margins, so it
 * fills the route.
 */
#include "profile_documents_page.h"

#include "presentations/menu/documents/documents_home_page.h"

#include <QVBoxLayout>

ProfileDocumentsPage::ProfileDocumentsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfileDocumentsPage"));
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new DocumentsHomePage(this));
}
