#include "section_placeholder_page.h"

#include "presentations/root/shell_texts.h"

#include <QLabel>
#include <QVBoxLayout>

SectionPlaceholderPage::SectionPlaceholderPage(SideBarEnum section, QWidget *parent)
    : QWidget(parent), m_section(section)
{
    setObjectName(QStringLiteral("SectionPlaceholderPage"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(ShellTexts::sectionTitle(section), this);
    title->setObjectName(QStringLiteral("sectionTitle"));
    layout->addWidget(title);
    layout->addStretch(1);
}
