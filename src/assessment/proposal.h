#pragma once

// "Proponi": the empty meals of a plan filled with standard portions of
// everyday foods, then the portions moved by halves until the day meets its
// targets. The same plan and targets always give the same proposal.

#include "meal_plan.h"
#include "plan_standing.h"
#include "plan_targets.h"

#include <vector>

namespace assessment {

// The rules a proposal is held to.
constexpr int proposalFruitAndVegetablePortions = 5;

struct ProposalCheck
{
    bool energyWithinTolerance = false;
    bool proteinMet = false;
    bool fatWithinRange = false;
    bool carbohydrateWithinRange = false;
    double fruitAndVegetablePortions = 0;

    bool allMet() const
    {
        return energyWithinTolerance && proteinMet && fatWithinRange && carbohydrateWithinRange &&
               fruitAndVegetablePortions >= proposalFruitAndVegetablePortions;
    }
};

ProposalCheck checkProposal(const std::vector<PlanRow> &rows, const PlanTargets &targets,
                            const ReferenceRanges &ranges);

// The plan's rows with its empty meals (a share above 0) filled; the meals
// already made are kept as they are and counted. Foods are taken from offered.
std::vector<PlanRow> propose(const MealPlan &plan, const ReferenceRanges &ranges,
                             const std::vector<Food> &offered);

} // namespace assessment
