#pragma once

// How the country, state and city selector lays out its three fields.
enum class CountryStateCityWidgetViewEnum { row, grid };
