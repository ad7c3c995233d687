#pragma once

// Says once, as an info notification, what the start had to set aside: a data folder found
// beside the app that was not the user's own, and a store file that was not a database. Call
// after the data folder is chosen and the store is open.
void announceWhatTheStartSetAside();
