/*
 * Builds the action menu of a lead as a list of entries from three inputs: the lead, the user's
 * rights and the callbacks to run. Entries are added in display order, in groups, and a group
 * brings its separator only when it has a row of its own. The lock group depends on who holds the
 * lock and on a rule from CRMGlobalFunctions, which can leave a row visible but disabled with an
 * explanation. Nothing is changed here; the work happens in the callbacks when a row is chosen.
 */
#include "crm_lead_row_menu.h"

#include "constants/app_styles.h"
#include "functions/status_colors.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/crm_global_functions.h"

namespace {

// Both the key and the action are optional. An empty action leaves onTap unset, since a wrapper
// around an empty std::function would throw when called. The action is moved into the wrapper, so
// the row does not depend on the caller's struct afterwards.
VDDropDownTileDataEntity crmMenuRow(const QString &title, const AppIcon &icon, std::optional<Qt::Key> key,
                                    std::function<void()> action)
{
    VDDropDownTileDataEntity row;
    row.title = title;
    row.iconGlyph = icon.glyph();
    if (key)
        row.shortcut = QKeyCombination(*key);
    if (action)
        row.onTap = [action = std::move(action)](const QVariant &) { action(); };
    return row;
}

// A disabled row carries the lock rule's message instead of its action.
void crmApplyLockRule(VDDropDownTileDataEntity &row, const std::pair<bool, QString> &rule)
{
    // The first member says whether the action is allowed. If it is, the row stays as built and
    // the message is dropped.
    if (rule.first)
        return;
    row.onTap = nullptr;
    row.tooltip = rule.second;
}

} // namespace

VDDropDownEntries buildCrmLeadRowMenu(const CrmLeadRemoteModel &lead, const CrmLeadRowMenuContext &context,
                                      const CrmLeadRowMenuActions &actions)
{
    const AppAccessLevelEntity &a = context.access;
    const AppIcons &icons = styles().icons();
    const bool locked = lead.isLocked;
    // An administrator, any user on an unlocked lead, and the holder of the lock get the lock
    // group; for a lead locked by somebody else it is left out altogether. The test of userId
    // keeps an absent id from being compared with lockedBy.
    const bool manageLock = a.isAdmin || !locked || (context.userId && lead.lockedBy == context.userId);
    const bool openPool = lead.cusStatus == QLatin1String("Open");
    // Administrators are always allowed. For others the rule looks at the status, and a lead in
    // the open pool is judged by its lastStatus, because its present status says only "Open".
    const auto rule = a.isAdmin ? std::pair<bool, QString>{true, QString()}
                                : CRMGlobalFunctions::checkLockButtonStatus(openPool ? lead.lastStatus : lead.cusStatus,
                                                                            lead.unlockDate, context.today);
    VDDropDownEntries entries;
    if (StatusColors::isQuoteToolCustomer(lead.customerType)) {
        entries.append(crmMenuRow(Tr::constantEditCustomer(), icons.userEdit, Qt::Key_E, actions.edit));
        entries.append(VDDropDownSeparatorEntity());
    }
    if (manageLock) {
        // An administrator chooses whom to lock to, so "Lock" is a sub-menu of account managers.
        // It is offered on a locked lead too, beside "Unlock", so the lead can be given to another
        // manager in one step.
        if (a.isAdmin) {
            if (locked) {
                VDDropDownTileDataEntity unlock =
                    crmMenuRow(Tr::constantUnlock(), icons.unlock, Qt::Key_K, actions.unlock);
                crmApplyLockRule(unlock, rule);
                entries.append(unlock);
            }
            // No letter key here: K belongs to "Unlock", which can stand in the same menu.
            VDDropDownTileDataEntity lock = crmMenuRow(Tr::constantLock(), icons.lock, std::nullopt, {});
            for (const auto &[id, name] : context.accountManagers) {
                VDDropDownTileDataEntity am;
                am.title = name;
                am.value = id;
                // The callback and the id are copied into the row, because the row is used after
                // this loop and possibly after the context has gone. Without a lockFor callback
                // the row has no action.
                if (actions.lockFor && rule.first)
                    am.onTap = [lockFor = actions.lockFor, id = id](const QVariant &) { lockFor(id); };
                crmApplyLockRule(am, rule);
                lock.items.append(am);
            }
            // Choosing "Lock" itself does nothing; its sub-menu locks.
            lock.onTap = rule.first ? VDDropDownTap([](const QVariant &) {}) : VDDropDownTap();
            crmApplyLockRule(lock, rule);
            entries.append(lock);
        } else {
            // Other users have one row and one callback for both directions; only the caption and
            // the icon follow the present state, and K serves both.
            VDDropDownTileDataEntity toggle =
                locked ? crmMenuRow(Tr::constantUnlock(), icons.unlock, Qt::Key_K, actions.toggle)
                       : crmMenuRow(Tr::constantLock(), icons.lock, Qt::Key_K, actions.toggle);
            crmApplyLockRule(toggle, rule);
            entries.append(toggle);
        }
        // A lead already in the open pool has nothing to be released from.
        if (!openPool)
            entries.append(crmMenuRow(Tr::constantRelease(), icons.logout, Qt::Key_R, actions.release));
        entries.append(VDDropDownSeparatorEntity());
    }
    // Quotes need both rights, orders only the view right. The separator below depends on either:
    // with orderMatrixView alone the group is "Orders" and a separator, with neither right there
    // is no group and no stray line.
    const bool quotes = a.quoteTool && a.quoteMatrix;
    if (quotes)
        entries.append(crmMenuRow(Tr::constantQuotes(), icons.quotes, Qt::Key_H, actions.quotes));
    if (a.orderMatrixView)
        entries.append(crmMenuRow(Tr::constantOrders(), icons.orders, Qt::Key_J, actions.orders));
    if (quotes || a.orderMatrixView)
        entries.append(VDDropDownSeparatorEntity());
    // Creating a PO needs the edit right on top of the view right, so a user who may only view
    // orders sees "Orders" but not this row.
    const bool createPo = a.orderMatrixView && a.orderMatrixEdit;
    if (a.quoteTool)
        entries.append(crmMenuRow(Tr::constantNewQuote(), icons.addToQuote, Qt::Key_Q, actions.newQuote));
    if (createPo)
        entries.append(
            crmMenuRow(Tr::constantCreate() + QStringLiteral(" PO"), icons.shipment, Qt::Key_O, actions.createPo));
    if (a.quoteTool || createPo)
        entries.append(VDDropDownSeparatorEntity());
    // These two rows do not depend on any right. They keep the menu from being empty and from
    // ending in a separator.
    entries.append(crmMenuRow(Tr::constantAddLabel(), icons.pin, Qt::Key_L, actions.addLabel));
    entries.append(crmMenuRow(Tr::constantAddFollowUp(), icons.followUp, Qt::Key_F, actions.addFollowUp));
    return entries;
}
