#pragma once

// The three practice levels, in the case book's order. Pel's scripts pick by
// it, and the partner practice's case book keeps it as its own level type.
enum class PracticeLevel { basic, developer, advanced };
