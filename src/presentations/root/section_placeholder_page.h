#pragma once

#include "controllers/root_controller.h"

#include <QWidget>

// A section whose page has not been registered: its title over the empty-result view.
class SectionPlaceholderPage final : public QWidget {
    Q_OBJECT
public:
    explicit SectionPlaceholderPage(SideBarEnum section, QWidget *parent = nullptr);
    [[nodiscard]] SideBarEnum section() const { return m_section; }

private:
    SideBarEnum m_section;
};
