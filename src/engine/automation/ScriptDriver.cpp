/*
 * Turns script text into checked steps and plays them against a live scene, frame by frame. Load
 * fills steps_ and has to succeed before Start hooks Tick into the loop; Tick hands the step at
 * index_ to RunStep, which answers false to be called again on the next frame. A step's start
 * time, start frame and drag phase live in the driver between those calls. Steps that name a
 * target take a fresh CollectVisible snapshot on every call, and the dump and lookup helpers use
 * the same function, so all agree on what is visible.
 */
#include "engine/automation/ScriptDriver.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "engine/Json.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/IDumpDetails.h"
#include "engine/scene/Selectable.h"

namespace kestro::engine {

// `line` counts from 1 and `source` keeps the raw text, both for failure messages. Load has
// checked the number and form of `args`, so RunStep indexes and parses them without testing again.
struct ScriptDriver::Step {
    int line = 0;
    std::string source;
    std::string verb;
    std::vector<std::string> args;  // quoted arguments keep their quotes
};

namespace {
// Splits a line into words; "quoted text" stays one word with its quotes (\" inside quotes).
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            std::string tok = "\"";
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash passes the next character through as it is: \" adds a quote without
                // ending the word, and \n adds a plain n.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    tok += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                tok += line[i++];
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
            out.push_back(tok + "\"");
        } else {
            // An unquoted word runs to the next space, so a quote in its middle is an ordinary
            // character. It cannot start with one, which lets IsQuoted tell the two kinds of word
            // apart later.
            size_t j = i;
            while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
            out.push_back(line.substr(i, j - i));
            i = j;
        }
    }
    return true;
}

// A lone quote would be both front and back, hence the length test; "" passes and unquotes to an
// empty text.
bool IsQuoted(const std::string& s) {
    return s.size() >= 2 && s.front() == '"' && s.back() == '"';
}
std::string Unquote(const std::string& s) {
    return IsQuoted(s) ? s.substr(1, s.size() - 2) : s;
}

// The whole text as a finite number, or false.
bool ParseFinite(const std::string& s, double& v) {
    // std::stod skips leading spaces, stops at the first character it cannot use, and accepts
    // "inf" and "nan". The tests here refuse " 5", "5x" and "inf"; the catch covers text with no
    // number in it or one out of range.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    try {
        size_t used = 0;
        double read = std::stod(s, &used);
        if (used != s.size() || !std::isfinite(read)) return false;
        v = read;
        return true;
    } catch (...) {
        return false;
    }
}

// A length of time or a count of frames: finite, not negative and at most `max`, so that it can be
// compared and converted safely.
bool ParseNumber(const std::string& s, double& v, double max = ScriptDriver::kMaxWaitSeconds) {
    double read = 0;
    // `v` is written only on success, so a default the caller put there survives a refused text.
    if (!ParseFinite(s, read) || read < 0 || read > max) return false;
    v = read;
    return true;
}

// A drag offset in screen pixels.
bool ParseOffset(const std::string& s, float& v) {
    double read = 0;
    if (!ParseFinite(s, read) || std::fabs(read) > ScriptDriver::kMaxDragPixels) return false;
    v = float(read);
    return true;
}

// A snapshot of one moment. It holds raw node pointers that are good only until the scene changes,
// so it is built for one use and dropped, not kept between frames.
struct Visible {
    std::vector<DrawItem> items;
    // Nodes with something in their subtree that is visible or takes taps (a hit area drawn
    // transparent is there for a player's finger all the same).
    std::set<const Node*> nodes;
    std::set<const Node*> drawn;  // nodes whose own graphic is visible
    // Controls a tap would operate now (interactable, not greyed or cut off by a canvas group), and the
    // nodes with one in their subtree.
    std::set<const Node*> controls;
    std::set<const Node*> usable;
    // Whether a tap on `n` reaches a control: one inside it, or the control it is part of (a label).
    bool Usable(const Node* n) const {
        if (usable.count(n)) return true;
        // Walking up finds the control around a label: the text node inside a button has no
        // control below it, but its parent is one.
        for (; n; n = n->Parent())
            if (controls.count(n)) return true;
        return false;
    }
    std::vector<std::pair<Node*, Text*>> texts;
};

Visible CollectVisible(Scene& scene) {
    Visible v;
    // The rectangles read below come from the layout, so it has to be brought up to date first.
    scene.UpdateLayout();
    scene.CollectDrawList(v.items);
    Rect screen{0, 0, scene.ScreenSize().x, scene.ScreenSize().y};
    for (auto& d : v.items) {
        // The two alphas multiply: 0.1 times 0.05 is 0.005, under the 0.01 limit, so such a
        // graphic counts as unseen although neither factor is zero.
        auto* text = dynamic_cast<Text*>(d.graphic);
        bool seen = !d.hidden && d.alpha * d.graphic->color.a > 0.01f && !(text && text->text().empty());
        // What the event system's raycast considers, whatever the colour.
        bool takesInput = d.graphic->raycastTarget && d.raycastable && d.blocksRaycasts;
        if (!seen && !takesInput) continue;
        // An item wholly off screen or outside its clip area is left with an empty rectangle and
        // skipped; one with only a sliver showing still counts.
        Rect r = d.node->rect.WorldRect().Intersect(screen);
        if (d.clipped) r = r.Intersect(d.clip);
        if (r.Empty()) continue;
        if (seen) {
            if (text) v.texts.emplace_back(d.node, text);
            v.drawn.insert(d.node);
        }
        // Ancestors go in as well, because FindPath turns back at a node missing from this set and
        // would otherwise not reach a visible leaf.
        for (const Node* n = d.node; n; n = n->Parent()) v.nodes.insert(n);
        // The control has to sit on the node of the draw item itself, and the item must have
        // passed the tests above.
        if (auto* sel = d.node->GetComponent<Selectable>();
            sel && sel->IsInteractable() && d.interactable && d.blocksRaycasts) {
            v.controls.insert(d.node);
            for (const Node* n = d.node; n; n = n->Parent()) v.usable.insert(n);
        }
    }
    return v;
}

// Matches whole names from the end: "Home/Play" fits "Root/Home/Play" because the character before
// the match, at 14 - 9 - 1 = 4, is a slash, while "lay" fails there on the P. A leading slash in
// the target is dropped and does not tie it to the root.
bool PathMatches(const std::string& full, const std::string& target) {
    if (target.empty()) return false;
    std::string t = target.front() == '/' ? target.substr(1) : target;
    if (full == t) return true;
    return full.size() > t.size() && full.compare(full.size() - t.size(), t.size(), t) == 0 &&
           full[full.size() - t.size() - 1] == '/';
}

Node* FindPath(Node& n, const std::string& target, const Visible& vis) {
    // Depth first, parent before children, so the first match in child order wins when several
    // nodes fit. The root itself is never returned.
    if (vis.nodes.count(&n) == 0) return nullptr;
    if (n.Parent() && PathMatches(n.Path(), target)) return &n;
    for (auto& ch : n.Children())
        if (Node* f = FindPath(*ch, target, vis)) return f;
    return nullptr;
}

Node* FindIn(Scene& scene, const Visible& vis, const std::string& target) {
    if (IsQuoted(target)) {
        std::string want = Unquote(target);
        // The topmost text with that content is what a person would tap.
        for (auto it = vis.texts.rbegin(); it != vis.texts.rend(); ++it)
            if (it->second->text() == want) return it->first;
        return nullptr;
    }
    return FindPath(scene.Root(), target, vis);
}

std::string TextList(const Visible& vis) {
    std::string s;
    for (auto& [n, t] : vis.texts) {
        if (!s.empty()) s += ", ";
        s += "\"" + t->text() + "\"";
    }
    return s.empty() ? "(none)" : s;
}

Vec2 ScreenCenterOf(const Scene& scene, const Node& n) {
    // World y grows upwards and screen y downwards: on a screen 720 high, a centre at y 100
    // becomes 620.
    Vec2 c = n.rect.WorldCenter();
    return {c.x, scene.ScreenSize().y - c.y};
}
}  // namespace

ScriptDriver::ScriptDriver(Scene& scene, FrameLoop& loop, ScreenshotFn screenshot, std::ostream* out)
    : scene_(scene), loop_(loop), screenshot_(std::move(screenshot)), out_(out ? out : &std::cout) {}

ScriptDriver::~ScriptDriver() {
    // The hooked callback captures `this`, so it must not outlive the driver.
    loop_.Cancel(hook_);
}

bool ScriptDriver::Load(std::string_view script) {
    steps_.clear();
    index_ = 0;
    stepsRun_ = 0;
    std::istringstream in{std::string(script)};
    std::string line;
    int number = 0;
    static const std::set<std::string> verbs = {"tap",     "drag",           "back",   "wait",
                                                "waitfor", "waitfor-usable", "expect", "expect-not",
                                                "dump",    "screenshot",     "type",   "quit"};
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message is the line in the script.
        ++number;
        // getline leaves the carriage return of a CRLF line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::string error;
        if (!Tokenize(line, words, error)) {
            message_ = "line " + std::to_string(number) + ": " + error + ": " + line;
            finished_ = true;
            exitCode_ = 1;
            return false;
        }
        if (words.empty() || words[0][0] == '#') continue;
        Step s{number, line, words[0], {words.begin() + 1, words.end()}};
        auto need = [&](size_t lo, size_t hi) { return s.args.size() >= lo && s.args.size() <= hi; };
        bool ok = verbs.count(s.verb) != 0;
        double num = 0;
        if (ok) {
            if (s.verb == "tap" || s.verb == "expect" || s.verb == "expect-not")
                ok = need(1, 1);
            else if (s.verb == "waitfor" || s.verb == "waitfor-usable")
                ok = need(1, 2) && (s.args.size() == 1 || ParseNumber(s.args[1], num));
            else if (s.verb == "drag")
                ok = (need(3, 4)) && (s.args.size() < 4 || ParseNumber(s.args[3], num));
            else if (s.verb == "back" || s.verb == "quit")
                ok = need(0, 0);
            else if (s.verb == "wait") {
                // One suffix letter is cut off before parsing: "2.5s" gives 2.5 and "30f" gives 30
                // frames. "1.5f" is refused because frames must be whole, and a bare "f" because
                // nothing is left to parse.
                ok = need(1, 1);
                if (ok) {
                    std::string a = s.args[0];
                    bool frames = !a.empty() && a.back() == 'f';
                    if (!a.empty() && (a.back() == 's' || a.back() == 'f')) a.pop_back();
                    ok = frames ? ParseNumber(a, num, kMaxWaitFrames) && num == std::floor(num)
                                : ParseNumber(a, num);
                }
            } else if (s.verb == "dump")
                ok = need(0, 1);
            else if (s.verb == "screenshot")
                ok = need(1, 1);
            else if (s.verb == "type")
                ok = need(1, 1) && IsQuoted(s.args[0]);
        }
        float offset = 0;
        // Runs after the count check, since it reads args[1] and args[2]. The values are thrown
        // away here and parsed again when the drag starts.
        if (ok && s.verb == "drag") ok = ParseOffset(s.args[1], offset) && ParseOffset(s.args[2], offset);
        if (!ok) {
            message_ = "line " + std::to_string(number) + ": cannot read step: " + line;
            if (s.verb == "wait" || s.verb == "waitfor" || s.verb == "waitfor-usable" || s.verb == "drag")
                message_ += " (times are at most " + std::to_string(int64_t(kMaxWaitSeconds)) + " s or " +
                            std::to_string(int64_t(kMaxWaitFrames)) + " whole frames, offsets at most " +
                            std::to_string(int64_t(kMaxDragPixels)) + " pixels)";
            finished_ = true;
            exitCode_ = 1;
            return false;
        }
        steps_.push_back(std::move(s));
    }
    if (steps_.empty()) {
        // Nothing to play is not a pass: a wrong file would otherwise look like a green run.
        message_ = "the script has no steps";
        finished_ = true;
        exitCode_ = kUnusableScript;
        return false;
    }
    message_.clear();
    finished_ = false;
    exitCode_ = 0;
    return true;
}

bool ScriptDriver::LoadFile(const std::string& path) {
    // Every refusal here ends the run with kUnusableScript, whereas a syntax error found by Load
    // gives 1.
    auto refuse = [&](const std::string& why) {
        message_ = why;
        finished_ = true;
        exitCode_ = kUnusableScript;
        return false;
    };
    if (path.empty()) return refuse("no script file named");
    std::error_code ec;
    // A folder, a device (/dev/null) or a pipe holds no script that can be read again and trusted.
    if (!std::filesystem::is_regular_file(path, ec))
        return refuse(std::filesystem::exists(path, ec) ? "not a regular file: " + path
                                                        : "no such file: " + path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("cannot open script " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return refuse("cannot read script " + path);
    return Load(ss.str());
}

size_t ScriptDriver::StepCount() const {
    return steps_.size();
}

void ScriptDriver::Start() {
    // A repeated call does nothing, so RunToEnd may follow an explicit Start without hooking Tick
    // twice. After a refused script no hook is made and the exit code from loading stands.
    if (started_) return;
    started_ = true;
    if (finished_) return;
    hook_ = loop_.EveryFrame([this] { Tick(); }, nullptr, FramePhase::Input);
}

int ScriptDriver::RunToEnd(int maxFrames) {
    Start();
    for (int i = 0; i < maxFrames && !finished_; ++i) {
        // A quit requested from elsewhere ends the script with the exit code it has so far; it is
        // not counted as a time-out.
        if (loop_.QuitRequested()) {
            finished_ = true;
            break;
        }
        loop_.Step();
    }
    if (!finished_) {
        finished_ = true;
        exitCode_ = 1;
        message_ = "script did not finish within " + std::to_string(maxFrames) + " frames";
    }
    loop_.Cancel(hook_);
    return exitCode_;
}

// Only records the failure and unhooks Tick. The caller must still return false from RunStep, or
// the failed step would be counted as run.
void ScriptDriver::Fail(const Step& step, const std::string& why) {
    message_ = "line " + std::to_string(step.line) + " (" + step.source + "): " + why;
    exitCode_ = 1;
    finished_ = true;
    loop_.Cancel(hook_);
}

void ScriptDriver::Tick() {
    if (finished_) return;
    // Checks run back to back; a gesture ends the frame's work so the game can react to it.
    while (index_ < steps_.size() && !finished_) {
        Step& s = steps_[index_];
        // -1 marks a step that has not begun. Its start is noted once, so later calls for the same
        // step measure from the first frame.
        if (stepStartFrame_ < 0) {
            stepStartFrame_ = loop_.FrameCount();
            stepStartTime_ = loop_.UnscaledTime();
            dragPhase_ = 0;
        }
        bool gesture = s.verb == "tap" || s.verb == "drag" || s.verb == "back" || s.verb == "type";
        if (!RunStep(s)) return;
        ++index_;
        ++stepsRun_;
        stepStartFrame_ = -1;
        // With expect, tap, tap, the first frame runs the expect and the first tap, and the second
        // tap waits for the next frame.
        if (gesture) return;
    }
    // When the last step is a gesture, the return above leaves this to the next Tick, so the game
    // gets its frame to react before the script ends.
    if (index_ >= steps_.size() && !finished_) {
        finished_ = true;
        loop_.Cancel(hook_);
    }
}

bool ScriptDriver::RunStep(Step& s) {
    // Unscaled time, so slowing or pausing the game's clock does not stretch waits and time-outs.
    double waited = loop_.UnscaledTime() - stepStartTime_;
    auto timeout = [&](size_t argIndex) {
        double t = defaultTimeout;
        if (s.args.size() > argIndex) ParseNumber(s.args[argIndex], t);
        return t;
    };
    if (s.verb == "quit") {
        // Tick adds one after a finished step, so pointing at the last step makes it run off the
        // end: with 10 steps, 9 becomes 10. stepsRun_ still grows by one only.
        index_ = steps_.size() - 1;
        return true;
    }
    if (s.verb == "back") {
        scene_.PressBack();
        return true;
    }
    if (s.verb == "type") {
        scene_.Events().TextInput(Unquote(s.args[0]));
        return true;
    }
    if (s.verb == "wait") {
        std::string a = s.args[0];
        double n = 0;
        bool frames = !a.empty() && a.back() == 'f';
        if (!a.empty() && (a.back() == 's' || a.back() == 'f')) a.pop_back();
        ParseNumber(a, n);
        if (frames) return loop_.FrameCount() - stepStartFrame_ >= int64_t(n);
        // The small allowance keeps rounding in the summed frame times from costing an extra
        // frame.
        return waited >= n - 1e-9;
    }
    if (s.verb == "dump") {
        std::string json = DumpVisible(scene_);
        if (s.args.empty()) {
            *out_ << json << "\n";
            return true;
        }
        std::ofstream f(Unquote(s.args[0]));
        if (!f) {
            Fail(s, "cannot write " + Unquote(s.args[0]));
            return false;
        }
        f << json << "\n";
        return true;
    }
    if (s.verb == "screenshot") {
        // An empty function must not be called, as std::function would throw; the message uses the
        // same test to say which case it was.
        if (!screenshot_ || !screenshot_(Unquote(s.args[0]))) {
            Fail(s,
                 screenshot_ ? "could not write the screenshot" : "no screenshots without a window backend");
            return false;
        }
        return true;
    }
    // Looked up anew on each call, as nodes may have come, gone or moved since the last frame.
    Visible vis = CollectVisible(scene_);
    Node* target = FindIn(scene_, vis, s.args[0]);
    auto describe = [&] {
        return (IsQuoted(s.args[0]) ? "text " + s.args[0] : "node " + s.args[0]) +
               " is not visible; visible texts: " + TextList(vis);
    };
    if (s.verb == "expect") {
        if (!target) Fail(s, "expected " + describe());
        return target != nullptr;
    }
    if (s.verb == "expect-not") {
        if (target)
            Fail(s, (IsQuoted(s.args[0]) ? "text " : "node ") + s.args[0] + " is visible but should not be");
        return !target;
    }
    if (s.verb == "waitfor-usable") {
        // Input switched off as a whole (a blocking process) drops the tap as surely as a greyed control.
        const bool inputOn = scene_.Events().inputEnabled;
        // Only this verb waits for a control to be ready; tap and drag wait just until the target
        // is found.
        const bool usable = target && inputOn && vis.Usable(target);
        if (!usable && waited >= timeout(1))
            Fail(s, "gave up after " + std::to_string(int(std::lround(waited * 1000))) + " ms: " +
                        (target ? (IsQuoted(s.args[0]) ? "text " : "node ") + s.args[0] + " is visible but " +
                                      (inputOn ? "takes no taps yet" : "input is blocked")
                                : describe()));
        return usable;
    }
    // Serves waitfor and also a tap or drag whose target is still missing. A drag already pressed
    // skips it, so the target may vanish midway. Past this block, a tap or a starting drag has a
    // target.
    if (s.verb == "waitfor" || ((s.verb == "tap" || s.verb == "drag") && dragPhase_ == 0 && !target)) {
        if (target && s.verb == "waitfor") return true;
        // Index 99 lies beyond any argument list, so tap and drag get defaultTimeout; a drag's
        // fourth argument is its duration, not a time-out.
        if (!target && waited >= timeout(s.verb == "waitfor" ? 1 : 99)) {
            Fail(s,
                 "gave up after " + std::to_string(int(std::lround(waited * 1000))) + " ms: " + describe());
        }
        if (!target) return false;
    }
    if (s.verb == "tap") {
        Vec2 p = ScreenCenterOf(scene_, *target);
        scene_.Events().PointerDown(p);
        scene_.Events().PointerUp(p);
        return true;
    }
    if (s.verb == "drag") {
        double duration = 0.3;
        if (s.args.size() > 3) ParseNumber(s.args[3], duration);
        if (dragPhase_ == 0) {
            dragFrom_ = ScreenCenterOf(scene_, *target);
            float dx = 0, dy = 0;
            ParseOffset(s.args[1], dx);
            ParseOffset(s.args[2], dy);
            dragTo_ = dragFrom_ + Vec2{dx, dy};
            scene_.Events().PointerDown(dragFrom_);
            dragPhase_ = 1;
            // The clock restarts at the press, so time spent waiting for the target does not eat
            // into the movement.
            stepStartTime_ = loop_.UnscaledTime();
            return false;
        }
        // With a duration of 0.3, 0.15 s after the press gives t = 0.5, half way. A zero duration
        // jumps to the end on the frame after the press.
        double t = duration > 0 ? std::min(1.0, (loop_.UnscaledTime() - stepStartTime_) / duration) : 1.0;
        scene_.Events().PointerMove(Lerp(dragFrom_, dragTo_, float(t)));
        if (t < 1) return false;
        scene_.Events().PointerUp(dragTo_);
        return true;
    }
    return true;
}

std::string ScriptDriver::DumpVisible(Scene& scene) {
    Visible vis = CollectVisible(scene);
    Json arr = Json::array();
    std::set<const Node*> seen;
    float h = scene.ScreenSize().y;
    for (auto& d : vis.items) {
        // A node with several graphics appears in the draw list more than once; only its first
        // item is reported.
        if (vis.nodes.count(d.node) == 0 || !seen.insert(d.node).second) continue;
        Rect r = d.node->rect.WorldRect();
        Json o;
        o["path"] = d.node->Path();
        // Flips y to the top edge: on a screen 720 high, a rectangle at y 100 with height 50 is
        // written as 720 - 100 - 50 = 570. The rectangle is not cut to the screen or clip area.
        o["rect"] = {std::lround(r.x), std::lround(h - r.y - r.height), std::lround(r.width),
                     std::lround(r.height)};
        if (auto* t = d.node->GetComponent<Text>()) o["text"] = t->text();
        if (auto* sel = d.node->GetComponent<Selectable>()) {
            o["interactable"] = sel->IsInteractable() && d.interactable && d.blocksRaycasts;
            if (dynamic_cast<Button*>(sel)) o["button"] = true;
        }
        if (vis.drawn.count(d.node) == 0) o["visible"] = false;
        Json state = Json::object();
        for (auto* details : d.node->GetComponents<IDumpDetails>()) details->AddDumpDetails(state);
        if (!state.empty()) o["state"] = std::move(state);
        arr.push_back(std::move(o));
    }
    return DumpCompact(arr);
}

std::vector<std::string> ScriptDriver::VisibleTexts(Scene& scene) {
    std::vector<std::string> out;
    // The loop's range binds to a member of the temporary snapshot, which keeps the whole snapshot
    // alive until the loop ends.
    for (auto& [n, t] : CollectVisible(scene).texts) out.push_back(t->text());
    return out;
}

Node* ScriptDriver::FindTarget(Scene& scene, const std::string& target) {
    return FindIn(scene, CollectVisible(scene), target);
}

}  // namespace kestro::engine
