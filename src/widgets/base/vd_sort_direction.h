#pragma once

// The app's sort direction.
enum class Sort { asc, desc };
