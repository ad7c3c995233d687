#pragma once

#include "data/models/remote/customer/customer_remote_model.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ProductActionIconButton;
class VDDropDownController;
class VDDropdownWidget;

// What the customer actions menu offers and does.
struct CustomerMoreActionParams {
    std::optional<QString> customerId;
    CustomerRemoteModel customer;
    bool isCustomer = false;
    bool showAnalysis = false;
    bool showEditCustomer = false;
    bool showAddCustomer = false;
    bool showAddCustomers = false;
    std::function<void()> onAddCustomers;
    std::function<void()> onAddCustomer;
    std::function<void()> onEditCustomer;
    std::function<void()> onAnalysis;
};

// The state of the selected customer's details load, as the menu sees it.
enum class CustomerDetailsLoadState { none, running, failed, done };

// The "More" button at the end of the quote tool's customer toolbar and its menu: the toolbar
// actions that had no room, and for an end customer the contact-person actions (add, and edit
// or delete the active one). Shows nothing when the menu would have no entry.
class CustomerMoreActionIconWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CustomerMoreActionIconWidget(CustomerMoreActionParams params, QWidget *parent = nullptr);
    ~CustomerMoreActionIconWidget() override;

    // The menu's entries for the parameters, the details load and the number of contact persons.
    [[nodiscard]] static VDDropDownEntries entriesFor(const CustomerMoreActionParams &params,
                                                      CustomerDetailsLoadState load, qsizetype contactPersons,
                                                      const std::function<void()> &onAddUser,
                                                      const std::function<void()> &onEditUser,
                                                      const std::function<void()> &onDeleteUser);
    // The quote's details load now.
    [[nodiscard]] static CustomerDetailsLoadState currentLoadState();

    [[nodiscard]] bool hasEntries() const { return !m_entries.isEmpty(); }
    [[nodiscard]] const VDDropDownEntries &entries() const { return m_entries; }
    [[nodiscard]] VDDropdownWidget *dropdown() const { return m_dropdown; }
    [[nodiscard]] ProductActionIconButton *button() const { return m_button; }
    void openMenu();

private:
    void rebuildEntries();
    void deleteActiveUser();

    CustomerMoreActionParams m_params;
    VDDropDownEntries m_entries;
    VDDropDownController *m_controller = nullptr;
    VDDropdownWidget *m_dropdown = nullptr;
    ProductActionIconButton *m_button = nullptr;
    bool m_menuOpen = false;
};
