/*
 * Answers yes/no questions from variables. The plain conditions compute their answer on each call,
 * while the reactive one also remembers it, so that a write to either operand can re-run IsValid
 * and tell listeners about a change. Conditions combines a list of them into "one is violated" and
 * "one is met".
 */
#include "foundation/Conditions.h"

#include "foundation/FailSoft.h"

namespace kestro {

void ConditionWithNotification::SetIsValid(bool valid) {
    if (valid == _isValid) return;
    _isValid = valid;
    if (OnConditionChanged) OnConditionChanged();
}

bool Condition_False::IsValid() {
    return _variable && !_variable->Value();
}

bool Condition_GreaterThan::IsValid() {
    return _variableFirst && _variableSecond && _variableFirst->Value() > _variableSecond->Value();
}

bool Condition_GreaterThan_AB::IsValid() {
    // An unassigned _useB selects A, as a false one does, and just the chosen operand has to be
    // assigned.
    IntVariable* second = _useB && _useB->Value() ? _variableSecond_B : _variableSecond_A;
    return _variableFirst && second && _variableFirst->Value() > second->Value();
}

bool Condition_NoAds::IsValid() {
    return _noAdsBought && _noAdsBought->Value();
}

namespace {
bool Compare(ComparisonOperand op, int32_t a, int32_t b) {
    switch (op) {
        case ComparisonOperand::Equal:
            return a == b;
        case ComparisonOperand::LessThan:
            return a < b;
        case ComparisonOperand::LessThanOrEqual:
            return a <= b;
        case ComparisonOperand::GreaterThan:
            return a > b;
        case ComparisonOperand::GreaterThanOrEqual:
            return a >= b;
    }
    return false;  // a value outside the enumeration (bad asset data)
}
}  // namespace

bool ReactiveCondition_SimpleIntVariableComparison::IsValid() {
    if (KESTRO_FAIL_SOFT(!_variableFirst || !_variableSecond, *this)) return false;
    bool result = Compare(_comparisonOperand, _variableFirst->Value(), _variableSecond->Value());
    // The remembered answer starts as false, so a first evaluation that gives true notifies and
    // one that gives false does not.
    if (result != _previousValue) {
        // Stored before raising: a listener that calls IsValid again then finds the answer
        // unchanged and does not set off another round.
        _previousValue = result;
        OnStatusChanged.Raise();
    }
    return result;
}

void ReactiveCondition_SimpleIntVariableComparison::OnEnable() {
    // Dropping old subscriptions first keeps a repeated OnEnable from subscribing twice.
    variableSubs_.Clear();
    for (IntVariable* v : {_variableFirst, _variableSecond})
        if (v) variableSubs_ += v->Subscribe([this] { OnVariablesChanged(); });
}

void ReactiveCondition_SimpleIntVariableComparison::OnDisable() {
    variableSubs_.Clear();
}

bool Conditions::ConditionsViolated() const {
    Condition* ignored = nullptr;
    return ConditionsViolated(ignored);
}

bool Conditions::ConditionsViolated(Condition*& violated) const {
    violated = nullptr;
    for (Condition* c : _conditions) {
        if (c && !c->IsValid()) {
            violated = c;
            return true;
        }
    }
    // An empty list, or one with just unassigned entries, ends here, so ConditionsMet answers yes
    // for it while AnyConditionMet answers no.
    return false;
}

bool Conditions::AnyConditionMet() const {
    for (Condition* c : _conditions)
        if (c && c->IsValid()) return true;
    return false;
}

}  // namespace kestro
