#pragma once

#include "app/controller.h"
#include "app/controller_registry.h"
#include "controllers/root_controller.h"
#include "data/models/general/data_syncing_enum.h"

#include <QProperty>
#include <QString>

#include <functional>

class QWidget;

// The permission flags the shell's sections depend on.
struct ShellAccessFlags {
    bool productMatrixView = false;
    bool myProductMatrixView = false;
    bool downloadPrice = false;
    bool crmView = false;
    bool orderMatrixView = false;
    bool myOrderMatrix = false;
    bool quoteMatrix = false;
    bool quoteTool = false;

    [[nodiscard]] static ShellAccessFlags everything();
    bool operator==(const ShellAccessFlags &) const = default;
};

// The synchronisation status as the bottom bar shows it.
using ShellSyncStatus = DataSyncingEnum;

// Processed and total items of one stage.
struct ShellProgress {
    int processed = 0;
    int total = 0;
    bool operator==(const ShellProgress &) const = default;
};

// What the profile icon and the account menu show of the signed-in user.
struct ShellProfile {
    QString role;
    QString userPic;
    QString companyLogo;
    QString firstName;
    QString lastName;
    QString name;
    QString companyName;
    QString userEmail;
    QString email1;
    bool operator==(const ShellProfile &) const = default;
};

// Where the shell reads the app-wide state that other parts of the app own (sign-in and
// permissions, the busy and dialog flags, the synchronisation status). Each value is bindable,
// so the shell's views follow it; the owners keep it current.
class ShellBridgeController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(ShellBridgeController)
public:
    // Sign-in and permissions.
    QProperty<bool> isLoggedIn{false};
    QProperty<ShellAccessFlags> access;
    QProperty<ShellProfile> profile;
    // The loading overlay covers the window while set.
    QProperty<bool> appBusy{false};
    // The global search dialog is requested or open.
    QProperty<bool> isSearchOpen{false};
    // Synchronisation.
    QProperty<ShellSyncStatus> syncStatus{ShellSyncStatus::allDone};
    QProperty<QString> syncErrorText;
    QProperty<ShellProgress> productsProgress;
    QProperty<ShellProgress> galleryProgress;
    // Joins the running run or starts one ("Sync", "Sync All"); "Retry" repairs first.
    std::function<void(bool force)> startSync;
    std::function<void()> retrySync;
    // Opens the partner application page of the sign-in section.
    std::function<void()> openPartnerApplication;

    // The page whose filter state the current section uses.
    QProperty<SideBarEnum> filtersCurrentPage{SideBarEnum::dashboard};

    // Opens the top-level product category under the number (Alt+digit) when the catalog tree
    // has one; false when not handled. Set by the catalog once its tree is loaded.
    std::function<bool(int number)> openProductCategory;

    // The content of the global search dialog, given by its feature; the shell shows a plain page
    // until then.
    std::function<QWidget *()> makeGlobalSearch;

    // Signs out; `done` runs once it has succeeded. Until sign-in is wired, clears the flag.
    std::function<void(std::function<void()> done)> logout;
    // Opens the user's own page inside the profile section.
    std::function<void()> openMyProfile;

    // Whether the current user may open the section: signed-in sections need the sign-in and
    // their permission flag; the profile needs the sign-in.
    [[nodiscard]] bool maySection(SideBarEnum section) const;

    // Follows the session of AuthController from now on: sign-in, permissions, profile and the
    // busy flag are bound to it, and sign-out goes through it.
    void followSession();
    // Follows the synchronisation run of AppController from now on: status, error text, the
    // catalog's and the gallery's progress and the bar's actions.
    void followSync();

};
