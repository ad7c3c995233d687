#pragma once

#include <QString>

// A choice shown by its name in the current language and sent by its fixed value: the departments
// and the branch locations of the profile pages.
struct ProfileNameValueEntity {
    QString name;
    QString value;
    bool operator==(const ProfileNameValueEntity &) const = default;
};
