#include "section_placeholder_page.h"

#include "presentations/root/shell_styles.h"
#include "presentations/root/shell_texts.h"
#include "widgets/shared/no_result_found_widget.h"

#include <QLabel>
#include <QVBoxLayout>

SectionPlaceholderPage::SectionPlaceholderPage(SideBarEnum section, QWidget *parent)
    : QWidget(parent), m_section(section)
{
    setObjectName(QStringLiteral("SectionPlaceholderPage"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(ShellTexts::sectionTitle(section), this);
    title->setObjectName(QStringLiteral("sectionTitle"));
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 24px; font-weight: 500;")
                             .arg(ShellStyles::css(ShellStyles::textColor())));
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(title);
    layout->addWidget(new NoResultFoundWidget(this), 1);
}
