#pragma once

// What the pseudo-translation puts around every text of the template.
#define LORIKEET_PSEUDO_OPEN "\u27E6"   // ⟦
#define LORIKEET_PSEUDO_CLOSE "\u27E7"  // ⟧
