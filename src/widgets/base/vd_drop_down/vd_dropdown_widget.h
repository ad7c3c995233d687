#pragma once

#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/vd_drop_down/vd_drop_down_placement.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class VDDropDownController;
class VDDropDownMenuLayer;

// Wraps an anchor (a button, an icon, a list row) and owns its open pop-up menu. Without a
// controller a primary click on the anchor opens the menu; a secondary click always opens it
// at the click; with a controller its show and hide open and close it.
class VDDropdownWidget final : public QWidget {
    Q_OBJECT
public:
    explicit VDDropdownWidget(QWidget *child = nullptr, QWidget *parent = nullptr);
    ~VDDropdownWidget() override;

    void setController(VDDropDownController *controller);
    // The anchor used when the controller holds none (this wrapper when not given).
    void setContext(QWidget *context) { m_context = context; }
    void setEntries(const VDDropDownEntries &entries) { m_entries = entries; }
    void setMenuEnabled(bool enabled) { m_enabled = enabled; }
    // How a menu opened under the anchor lines up with it.
    void setAnchoring(VDMenuAnchoring anchoring) { m_anchoring = anchoring; }
    [[nodiscard]] bool isMenuEnabled() const { return m_enabled; }
    [[nodiscard]] QWidget *child() const { return m_child; }

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] VDDropDownMenuLayer *menuLayer() const;

    void open();
    void close();

signals:
    void visibilityChanged(bool visible, bool bySecondaryClick);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();

    QPointer<QWidget> m_child;
    QPointer<VDDropDownController> m_controller;
    QPointer<QWidget> m_context;
    VDDropDownEntries m_entries;
    bool m_enabled = true;
    VDMenuAnchoring m_anchoring;
    QPointer<VDDropDownMenuLayer> m_layer;
    QPointer<QWidget> m_watchedWindow;
    QPointer<QWidget> m_focusBefore;
    bool m_bySecondaryClick = false;
    std::optional<QPoint> m_secondaryClick;
};
