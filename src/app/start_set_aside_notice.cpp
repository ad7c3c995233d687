#include "start_set_aside_notice.h"

#include "app/local_data_folder_chooser.h"
#include "data/models/general/notification_model.h"
#include "data/store/app_database.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"

void announceWhatTheStartSetAside()
{
    // Both flags are read every time, so neither is said again on a later start.
    const bool fellBack = LocalDataFolderChooser::takeFellBack();
    const bool storeSetAside = AppDatabase::takeStoreSetAside();
    if (fellBack)
        showNotification(NotificationModel(NotificationType::info, {.body = Tr::messageDataFolderNotOwn()}));
    if (storeSetAside)
        showNotification(NotificationModel(NotificationType::info, {.body = Tr::messageStoreSetAside()}));
}
