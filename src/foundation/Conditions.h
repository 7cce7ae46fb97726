#pragma once
// Condition assets: yes/no questions that features ask without knowing what is behind them.
//
//   auto& noAds = registry.Create<Condition_NoAds>("NoAdsBought");
//   noAds._noAdsBought = &registry.Get<BoolVariable>("PlayerData_NoAds");
//   Conditions gate{{&noAds, &other}};
//   if (gate.ConditionsMet()) ShowOffer();
//
// A condition whose variables are not assigned is simply not valid. Reactive conditions re-evaluate
// whenever one of their variables is written and tell their listeners when the answer changes.
#include <functional>
#include <vector>

#include "foundation/Asset.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class Condition : public Asset {
  public:
    // Not const: reactive conditions remember their last answer and notify when it changes.
    virtual bool IsValid() = 0;
};

// Holds an answer that its owner sets; the owner's listener hears every change of it.
class ConditionWithNotification : public Condition {
  public:
    std::function<void()> OnConditionChanged;
    bool IsValid() override { return _isValid; }
    // Stores the answer and calls OnConditionChanged when it differs from the one held.
    void SetIsValid(bool valid);

  private:
    bool _isValid = false;
};

// Valid while the flag is assigned and false.
class Condition_False : public Condition {
  public:
    Required<BoolVariable> _variable{"_variable"};
    bool IsValid() override;
};

// Valid while both are assigned and first > second.
class Condition_GreaterThan : public Condition {
  public:
    Required<IntVariable> _variableFirst{"_variableFirst"};
    Required<IntVariable> _variableSecond{"_variableSecond"};
    bool IsValid() override;
};

// As Condition_GreaterThan, with the second operand chosen by a flag: B while `_useB` holds true, else A.
class Condition_GreaterThan_AB : public Condition {
  public:
    Required<BoolVariable> _useB{"_useB"};
    Required<IntVariable> _variableFirst{"_variableFirst"};
    Required<IntVariable> _variableSecond_A{"_variableSecond_A"};
    Required<IntVariable> _variableSecond_B{"_variableSecond_B"};
    bool IsValid() override;
};

// Valid while the no-ads purchase flag is assigned and true.
class Condition_NoAds : public Condition {
  public:
    Required<BoolVariable> _noAdsBought{"_noAdsBought"};
    bool IsValid() override;
};

class ReactiveCondition : public Condition {
  public:
    [[nodiscard]] Subscription Subscribe(std::function<void()> callback) {
        return OnStatusChanged.Add(std::move(callback));
    }
    // Re-evaluates; IsValid notifies when the answer changed.
    void OnVariablesChanged() { IsValid(); }
    bool HasListeners() const { return !OnStatusChanged.Empty(); }

  protected:
    ListenerList<> OnStatusChanged;
};

enum class ComparisonOperand {
    Equal = 0,
    LessThan = 1,
    LessThanOrEqual = 2,
    GreaterThan = 3,
    GreaterThanOrEqual = 4
};

// first OP second over two integer variables; re-evaluated whenever either is written.
class ReactiveCondition_SimpleIntVariableComparison : public ReactiveCondition {
  public:
    ComparisonOperand _comparisonOperand = ComparisonOperand::Equal;
    Required<IntVariable> _variableFirst{"_variableFirst"};
    Required<IntVariable> _variableSecond{"_variableSecond"};
    bool _previousValue = false;

    bool IsValid() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    SubscriptionBag variableSubs_;
};

// A list of conditions embedded in a feature. The queries stop at the first condition that decides the
// answer, so later ones are not evaluated. An unassigned entry is passed over.
struct Conditions {
    std::vector<Condition*> _conditions;

    bool HasConditions() const { return !_conditions.empty(); }
    bool ConditionsViolated() const;
    // The same, and the first condition that was not valid (nullptr when none).
    bool ConditionsViolated(Condition*& violated) const;
    bool ConditionsMet() const { return !ConditionsViolated(); }
    bool AnyConditionMet() const;
};

}  // namespace kestro
