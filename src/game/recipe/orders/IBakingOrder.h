/*
 * Lets the code that plays a recipe follow an order without knowing its concrete class. It is told
 * of steps as they start and end, hands out its requests as shared pointers, and answers whether
 * hints should be displayed for a given list of them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Kelto::Baking {

class IBakingOrderRequest;
class RecipeStep;

/// A customer's wish for one dessert.
class IBakingOrder {
public:
    using Requests = std::vector<std::shared_ptr<IBakingOrderRequest>>;

    // Orders are held through pointers to this interface, so deleting one must reach the derived
    // destructor.
    virtual ~IBakingOrder() = default;

    virtual std::string GetOrderName() const = 0;
    /// The recipe's key.
    virtual std::string GetRecipe() const = 0;
    virtual std::string GetOrderer() const = 0;
    virtual bool IsCompleted() const = 0;
    // Completion can be undone: PayoffStepView passes false when the player goes back from the
    // payoff.
    virtual void SetIsCompleted(bool isCompleted) = 0;
    virtual void Initialize(const std::string& orderName, const std::string& recipe, const std::string& orderer,
                            bool isLocked) = 0;
    virtual void ResetRequests() = 0;
    virtual std::string GetRecipeText() const = 0;
    virtual void UpdateRequestState() = 0;
    virtual Requests FindCompletableRequests(const std::string& orderType) const = 0;
    virtual bool ShouldDisplayRecipeStartedHint(const Requests& requests) const = 0;
    virtual bool ShouldDisplayStepStartedHint(const Requests& requests) const = 0;
    virtual bool ShouldDisplayStepEndedHint(const Requests& requests) const = 0;
    virtual void StepStarted(const RecipeStep& currentStep) = 0;
    virtual bool StepEnded(const RecipeStep& currentStep) = 0;
    virtual bool HasRequest(const IBakingOrderRequest& request) const = 0;
};

}
