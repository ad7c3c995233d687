#pragma once

// The gallery's content kinds.
enum class GalleryTabType { ppt, realImages, eCommerce, whatsApp, socialMedia, emailer, standee, flyers };
