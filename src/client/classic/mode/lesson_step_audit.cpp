// The lesson step audit's preparation and its "A" lines: what the lock lets
// the player use, grouped by the tag each thing lies in, the windows the
// step leaves free, and how the step narrows each chooser. The "B" lines
// are in lesson_named_parts_audit.cpp.
#include "client/classic/mode/lesson_step_audit.h"

#include "client/classic/mode/lesson_audit_parts.h"
#include "core/control_characters.h"
#include "core/format.h"
#include "learn/condition_eval.h"
#include "learn/document.h"
#include "learn/text_references.h"
#include "learn/ui_tags.h"
#include "learn/window_vocabulary.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace vastrel::client::classic {

namespace audit {

constexpr std::string_view kTrimCharacters = " !\"(),.:;?";

// Two lowered texts are kept: rawText comes from the step as written, loweredText from the input's
// text, which is also the source of textWords. The named tags are the outlined ones followed by
// the allowed ones.
Prepared prepare(LessonAuditInput const& input) {
    Prepared prepared{input, {}, {}, {}, {}};
    prepared.named = input.step.highlight;
    prepared.named.insert(prepared.named.end(), input.step.allow.begin(), input.step.allow.end());
    prepared.rawText = lowered(learn::plainText(input.step.text));
    std::string const expanded = learn::plainText(input.text);
    prepared.loweredText = lowered(expanded);
    prepared.textWords = learn::textWords(expanded);
    return prepared;
}

// Changes only A to Z, whatever the locale. Other bytes pass through untouched, so UTF-8 text
// keeps its length and stays valid.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

script::Point centre(script::Rect const& rect) {
    return script::Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool inside(script::Rect const& rect, script::Point at) { return rect.contains(at.x, at.y); }

bool inAny(std::vector<script::Rect> const& rects, script::Point at) {
    return std::any_of(rects.begin(), rects.end(), [&](script::Rect const& rect) { return inside(rect, at); });
}

// A rectangle partly on screen counts. One with no width or height does not, nor does one that
// only touches the edge, such as one whose left equals the display width.
bool onScreen(LessonAuditInput const& input, script::Rect const& rect) {
    return rect.right > rect.left && rect.bottom > rect.top && rect.right > 0 && rect.bottom > 0 &&
           rect.left < input.displayWidth && rect.top < input.displayHeight;
}

// Where windows overlap, the first match in the order of lock.windows wins. The pointer leads into
// the lock and is valid only while the lock is unchanged.
WindowLock const* windowEntryAt(InputLock const& lock, script::Point at) {
    for (WindowLock const& window : lock.windows) {
        if (inside(window.rect, at)) return &window;
    }
    return nullptr;
}

bool letThrough(LessonAuditInput const& input, script::Point at) {
    return input.lock.zoneAt(at) == LockZone::Usable;
}

bool isLessonTag(std::string_view tag) { return tag.starts_with("lesson:") || tag == "status:lesson"; }

bool isScrollPart(std::string_view tag) {
    return tag.ends_with(":up") || tag.ends_with(":down") || tag.ends_with(":track") || tag.ends_with(":thumb");
}

bool isFamilyMember(std::string_view tag, bool lenient) { return learn::findUiTag(tag, lenient) != nullptr; }

bool isNamed(Prepared const& prepared, std::string_view tag) {
    return std::find(prepared.named.begin(), prepared.named.end(), tag) != prepared.named.end();
}

// Cuts at the first colon only, so "a:b:c" gives "b:c"; a tag without a colon comes back whole.
std::string_view afterPrefix(std::string_view tag) {
    std::size_t const colon = tag.find(':');
    return colon == std::string_view::npos ? tag : tag.substr(colon + 1);
}

// Reduces a recorded item to the words a player reads: "text:Build...##3" loses its prefix, then
// the part from "##" on, which ImGui uses as an id and does not draw, then the dots, leaving
// "Build". A label of nothing but trimmed characters gives an empty string.
std::string itemLabel(std::string_view label) {
    if (label.starts_with("text:")) label.remove_prefix(5);
    label = label.substr(0, label.find("##"));
    std::size_t const begin = label.find_first_not_of(kTrimCharacters);
    if (begin == std::string_view::npos) return {};
    std::size_t const end = label.find_last_not_of(kTrimCharacters);
    return std::string(label.substr(begin, end - begin + 1));
}

// The share of the rectangle that the panel covers, from 0 to 1. A rectangle 100 wide and 20 high
// whose right 25 units lie under the panel gives 500 / 2000 = 0.25.
float panelFraction(LessonAuditInput const& input, script::Rect const& rect) {
    if (!input.panel) return 0;
    script::Rect const& panel = *input.panel;
    float const width = std::min(rect.right, panel.right) - std::max(rect.left, panel.left);
    float const height = std::min(rect.bottom, panel.bottom) - std::max(rect.top, panel.top);
    float const area = (rect.right - rect.left) * (rect.bottom - rect.top);
    // Both sides are tested before multiplying, since two negative overlaps would give a positive
    // product. The test on area also prevents a division by zero.
    if (!(width > 0 && height > 0 && area > 0)) return 0;
    return std::min(width * height / area, 1.0f);
}

}  // namespace audit

namespace {

using audit::Prepared;

// The tag area a point belongs to for the player: in a prompt only prompt
// areas count, else only the areas of the window the point lies in (or of
// no window); a named tag wins, then the smaller area.
TagArea const* tagAt(Prepared const& prepared, script::Point at) {
    InputLock const& lock = prepared.input.lock;
    bool const inPrompt = audit::inAny(lock.freeAreas, at);
    WindowLock const* const entry = inPrompt ? nullptr : audit::windowEntryAt(lock, at);
    TagArea const* best = nullptr;
    bool bestNamed = false;
    float bestArea = 0;
    for (TagArea const& area : prepared.input.areas) {
        if (!audit::inside(area.rect, at)) continue;
        // These tags say nothing about what the step names: the lesson's own panel, parts of
        // scroll bars, and options of a chooser, which chooserLines() reports.
        if (audit::isLessonTag(area.tag) || audit::isScrollPart(area.tag) || audit::isFamilyMember(area.tag, true))
            continue;
        bool const named = audit::isNamed(prepared, area.tag);
        if (area.tag.starts_with("window:") && !named) continue;
        if (area.inPrompt != inPrompt) continue;
        if (!inPrompt) {
            std::optional<std::string_view> const window = windowOfTag(area.tag);
            // Inside a window only that window's areas qualify; outside every window only areas
            // that belong to none do. This keeps an area hidden behind a window from claiming the
            // point.
            if (entry != nullptr ? !window || *window != entry->slug : window.has_value()) continue;
        }
        float const size = (area.rect.right - area.rect.left) * (area.rect.bottom - area.rect.top);
        // A named tag beats an unnamed one of any size. Between two of the same standing the
        // smaller wins, and at equal size the one recorded earlier stays.
        if (best == nullptr || (named && !bestNamed) || (named == bestNamed && size < bestArea)) {
            best = &area;
            bestNamed = named;
            bestArea = size;
        }
    }
    return best;
}

// Whether some sample point of the area that the player can reach there
// is let through.
bool partLetThrough(LessonAuditInput const& input, TagArea const& area) {
    // Nine points, the centre first: across a width of 60 they lie at 30, 10 and 50. An area with
    // its centre covered can so still be found usable near its sides.
    constexpr std::array<float, 3> kShares{0.5f, 1.0f / 6, 5.0f / 6};
    std::optional<std::string_view> const window = windowOfTag(area.tag);
    float const width = area.rect.right - area.rect.left;
    float const height = area.rect.bottom - area.rect.top;
    for (float const down : kShares) {
        for (float const across : kShares) {
            script::Point const at{area.rect.left + across * width, area.rect.top + down * height};
            if (!area.inPrompt) {
                if (audit::inAny(input.lock.freeAreas, at)) continue;
                WindowLock const* const entry = audit::windowEntryAt(input.lock, at);
                // A point under another window does not speak for this area, because a click there
                // would land on that window.
                if (window ? entry == nullptr || entry->slug != *window : entry != nullptr) continue;
            }
            if (audit::letThrough(input, at)) return true;
        }
    }
    return false;
}

// The key is "prompt", "untagged", "free:" with a window's slug, or "tag:" with a tag. letLines()
// picks its wording by these prefixes, so both places must change together.
struct Group {
    std::string key;
    std::vector<std::string> labels;
};

// Groups keep the order in which they were first met, which is the order of the audit's lines. The
// reference is good only until the next group is added, as the vector may then move its elements.
std::vector<std::string>& groupOf(std::vector<Group>& groups, std::string key) {
    auto const found = std::find_if(groups.begin(), groups.end(), [&](Group const& g) { return g.key == key; });
    if (found != groups.end()) return found->labels;
    return groups.emplace_back(Group{std::move(key), {}}).labels;
}

bool itemConsidered(LessonAuditInput const& input, script::UiItem const& item) {
    if ((item.flags & script::kUiItemDisabled) != 0 || item.scope == "lesson") return false;
    for (std::string_view const prefix : {"text:", "window:", "note:", "hint:", "recovery:"}) {
        if (item.text.starts_with(prefix)) return false;
    }
    // An item whose centre lies under the lesson panel is left out, because the panel would take
    // the click.
    return !(input.panel && audit::inside(*input.panel, audit::centre(item.rect)));
}

// Tells whether the item itself is what lies at the point. An item of the main screen needs a
// point outside every window, any other item a point in its own window; a point in a free area
// always passes.
bool uncovered(InputLock const& lock, script::UiItem const& item, script::Point at) {
    if (audit::inAny(lock.freeAreas, at)) return true;
    WindowLock const* const entry = audit::windowEntryAt(lock, at);
    return item.scope == "main" ? entry == nullptr : entry != nullptr && entry->slug == item.scope;
}

// Sorts each usable item by its centre point alone. The cases are tried from the top of the screen
// down: a prompt first, then a window the step leaves free, then the best tag, and "untagged" when
// nothing claims the point.
void groupItems(Prepared const& prepared, std::vector<Group>& groups) {
    LessonAuditInput const& input = prepared.input;
    for (script::UiItem const& item : input.items) {
        if (!itemConsidered(input, item)) continue;
        script::Point const at = audit::centre(item.rect);
        if (!uncovered(input.lock, item, at)) continue;
        bool const onLessonTag = std::any_of(input.areas.begin(), input.areas.end(), [&](TagArea const& area) {
            return audit::isLessonTag(area.tag) && audit::inside(area.rect, at);
        });
        if (onLessonTag || !audit::letThrough(input, at)) continue;
        std::string key;
        WindowLock const* const entry = audit::windowEntryAt(input.lock, at);
        if (audit::inAny(input.lock.freeAreas, at)) {
            key = "prompt";
        } else if (entry != nullptr && !entry->concerned) {
            key = "free:" + entry->slug;
        } else if (TagArea const* const tag = tagAt(prepared, at)) {
            key = "tag:" + tag->tag;
        } else {
            key = "untagged";
        }
        std::vector<std::string>& labels = groupOf(groups, std::move(key));
        // The group exists by now even if the label is empty, so a usable item without readable
        // text still gets its line.
        if (std::string label = audit::itemLabel(item.text); !label.empty()) labels.push_back(std::move(label));
    }
}

// Adds the tag areas that let the player through but gave no item to groupItems(). A named area
// needs one usable sample point; an unnamed one must be usable at its centre as well.
void groupAreas(Prepared const& prepared, std::vector<Group>& groups) {
    LessonAuditInput const& input = prepared.input;
    for (TagArea const& area : input.areas) {
        if (audit::isLessonTag(area.tag) || area.tag.starts_with("window:") || audit::isScrollPart(area.tag) ||
            audit::isFamilyMember(area.tag, true) || !audit::onScreen(input, area.rect) ||
            !partLetThrough(input, area))
            continue;
        if (!audit::isNamed(prepared, area.tag)) {
            script::Point const at = audit::centre(area.rect);
            if (!audit::letThrough(input, at)) continue;
            if (!audit::inAny(input.lock.freeAreas, at)) {
                WindowLock const* const entry = audit::windowEntryAt(input.lock, at);
                // Areas in a free window are skipped, since the "free:" line speaks for the whole
                // window.
                if (entry != nullptr && !entry->concerned) continue;
            }
            TagArea const* const there = tagAt(prepared, at);
            // An unnamed area whose centre belongs to a named tag is left to that tag and gets no
            // line of its own.
            if (there != nullptr && there != &area && there->tag != area.tag && audit::isNamed(prepared, there->tag))
                continue;
        }
        // Called for its effect only: it creates the group if needed and leaves labels already
        // gathered as they are.
        static_cast<void>(groupOf(groups, "tag:" + area.tag));
    }
}

bool hasWord(std::vector<std::string> const& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Whether the step's text (or its done condition) asks for the window tab.
bool asksForTab(Prepared const& prepared, std::string_view tab, std::vector<std::string> const& labels) {
    // Tries the evidence in turn: the done condition mentions the tab; the text says "tabs" and
    // the step names another tag of the same window; the text contains the tab's label; or the
    // text has every word of the tab's tag.
    learn::Step const& step = prepared.input.step;
    if (step.done && learn::conditionText(*step.done).find(tab) != std::string::npos) return true;
    std::optional<std::string_view> const window = windowOfTag(tab);
    if (hasWord(prepared.textWords, "tabs") && window) {
        for (std::string const& other : prepared.named) {
            if (other != tab && windowOfTag(other) == window) return true;
        }
    }
    // The label seen on screen is preferred. Without one the tag's own tail stands in for it.
    std::string_view const first = labels.empty() ? audit::afterPrefix(tab) : std::string_view(labels.front());
    std::string const label = audit::lowered(audit::itemLabel(first));
    // A label of one letter is not searched for, as it would turn up inside almost any text.
    if (label.size() >= 2 && prepared.loweredText.find(label) != std::string::npos) return true;
    for (std::string const& word : learn::textWords(audit::afterPrefix(tab))) {
        // Accepts singular for plural and the reverse: "fleet" is met by "fleets", and "orders" by
        // "order". The final s is dropped only from words of four letters or more, so "gas" does
        // not become "ga".
        bool const asked = hasWord(prepared.textWords, word) || hasWord(prepared.textWords, word + "s") ||
                           (word.size() >= 4 && word.ends_with('s') &&
                            hasWord(prepared.textWords, std::string_view(word).substr(0, word.size() - 1)));
        if (!asked) return false;
    }
    return true;
}

// Turns the groups into lines and decides which ones are flagged. Items are grouped before areas,
// so the groups that hold labels come first in the output.
void letLines(Prepared const& prepared, LessonAudit& result) {
    std::vector<Group> groups;
    groupItems(prepared, groups);
    groupAreas(prepared, groups);
    for (Group const& group : groups) {
        std::string list;
        for (std::size_t i = 0; i < group.labels.size() && i < 12; ++i) {
            if (i > 0) list += ", ";
            list += group.labels[i];
        }
        // At most 12 labels are listed; with 15 the line ends in ", ... (15 in all)".
        if (group.labels.size() > 12) list += core::format(", ... ({} in all)", group.labels.size());
        if (group.labels.empty()) list = "(the area itself)";
        std::string line = core::format("A let {}: {}", group.key, list);
        if (group.key == "untagged") {
            addAuditLine(result, std::move(line), "let through outside every tag the step names");
        } else if (group.key.starts_with("free:")) {
            addAuditLine(result, std::move(line),
                         core::format("the step leaves the {} window free: every part of it responds",
                                      std::string_view(group.key).substr(5)));
        } else if (group.key.starts_with("tag:")) {
            std::string_view const tag = std::string_view(group.key).substr(4);
            // An unnamed tag can still be let through, to close a covering window or to open one
            // the step needs. Such a line is given for information and not flagged.
            if (!audit::isNamed(prepared, tag)) {
                line += tag.ends_with(":close") ? " (a covering window's Close)"
                                                : " (opens a window the step works in)";
                addAuditLine(result, std::move(line));
            } else if (learn::isWindowTab(tag) && !asksForTab(prepared, tag, group.labels)) {
                addAuditLine(result, std::move(line), "another tab the text does not ask for");
            } else {
                addAuditLine(result, std::move(line));
            }
        } else {
            // Only the "prompt" group comes this far, and it carries no flag.
            addAuditLine(result, std::move(line));
        }
    }
}

void allowLines(Prepared const& prepared, LessonAudit& result) {
    for (std::string const& tag : prepared.input.step.allow) {
        if (tag.starts_with("window:")) {
            addAuditLine(result, core::format("A allow {}", tag), "the step allows the whole window");
        }
    }
}

std::string joined(std::vector<std::string> const& texts) {
    std::string out;
    for (std::string const& text : texts) {
        if (!out.empty()) out += ", ";
        out += text;
    }
    return out;
}

// Several areas may carry the same tag, so each name is listed once, in the order first met. The
// linear search keeps that order without a second container.
void addOnce(std::vector<std::string>& list, std::string text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
}

// For each family, compares the options the step names with those that pass on screen. Families
// whose options are on screen directly are judged by what passes; those that sit in a chooser also
// by whether the player can open it.
void chooserLines(Prepared const& prepared, LessonAudit& result) {
    LessonAuditInput const& input = prepared.input;
    for (learn::UiTagFamily const& family : learn::uiTagFamilies()) {
        // The extra 1 steps over the colon: "colony-type" has 11 characters, so a member's name
        // starts at 12. Tags of a family must therefore be longer than its prefix, as substr()
        // throws when the start lies past the end.
        std::size_t const memberAt = family.prefix.size() + 1;
        std::vector<std::string> choices;
        for (std::string const& tag : prepared.named) {
            // Families are compared by address, so findUiTag() must point into the same list that
            // uiTagFamilies() returns. Named tags are matched strictly here, the areas on screen
            // leniently.
            if (learn::findUiTag(tag, false) == &family) choices.push_back(tag.substr(memberAt));
        }
        std::vector<std::string> passing;
        std::vector<std::string> refused;
        for (TagArea const& area : input.areas) {
            if (learn::findUiTag(area.tag, true) != &family || !audit::onScreen(input, area.rect)) continue;
            addOnce(audit::letThrough(input, audit::centre(area.rect)) ? passing : refused, area.tag.substr(memberAt));
        }
        if (!family.inChooser) {
            if (!choices.empty()) {
                addAuditLine(result, core::format("A chooser {}: only {} (refused: {})", family.prefix, joined(choices),
                                                  refused.empty() ? std::string("none on screen") : joined(refused)));
            } else if (passing.size() == 1) {
                // A single passing option leaves no choice to narrow, so it is reported without a
                // flag; from two on the line is flagged. When nothing is named and nothing passes,
                // no line is written.
                addAuditLine(result, core::format("A chooser {}: options {} pass", family.prefix, joined(passing)));
            } else if (passing.size() >= 2) {
                addAuditLine(result, core::format("A chooser {}: options {} all pass", family.prefix, joined(passing)),
                             "the step does not narrow the chooser");
            }
            continue;
        }
        if (!choices.empty()) {
            addAuditLine(result, core::format("A chooser {}: only {}", family.prefix, joined(choices)));
            continue;
        }
        // A closed chooser has no options on screen to test, so the area tagged with the bare
        // prefix, the control that opens it, is tested instead. If several areas carry that tag,
        // the last one counts.
        bool reachable = !passing.empty();
        if (!reachable) {
            TagArea const* opener = nullptr;
            for (TagArea const& area : input.areas) {
                if (area.tag == family.prefix) opener = &area;
            }
            reachable = opener != nullptr && partLetThrough(input, *opener);
        }
        // For this family the text also counts: if it speaks of the colony type, the chooser is
        // taken to be within reach even though its opener was not found usable.
        if (!reachable && family.prefix == "colony-type") {
            reachable = prepared.loweredText.find("colony type") != std::string::npos ||
                        prepared.loweredText.find("colony's type") != std::string::npos;
        }
        if (reachable) {
            addAuditLine(result, core::format("A chooser {}: every option passes once it opens", family.prefix),
                         "the step does not narrow the chooser");
        }
    }
}

// A text that speaks of an outline needs one drawn: some outlined tag with
// an area on screen.
void outlineLines(Prepared const& prepared, LessonAudit& result) {
    // Whole words are compared, in lower case, so "Outlined" at the start of a sentence counts
    // while a longer word containing it does not.
    std::vector<std::string> const words = learn::textWords(prepared.loweredText);
    bool const promised = std::any_of(words.begin(), words.end(), [](std::string const& word) {
        return word == "outlined" || word == "outline" || word == "outlines";
    });
    if (!promised) return;
    LessonAuditInput const& input = prepared.input;
    for (std::string const& tag : input.step.highlight) {
        for (TagArea const& area : input.areas) {
            // The colon check keeps the match to whole parts of a tag: "a:b" covers "a:b:c" but
            // not "a:bc".
            bool const ofTag = area.tag == tag || (area.tag.size() > tag.size() && area.tag.starts_with(tag) &&
                                                   area.tag[tag.size()] == ':');
            // The frame outlines every area of an outlined tag on screen,
            // inside a window that covers it too.
            if (ofTag && audit::onScreen(input, area.rect)) return;
        }
    }
    addAuditLine(result,
                 input.step.highlight.empty() ? std::string("C outline: the step outlines nothing")
                                              : core::format("C outline: none of {} is drawn on screen",
                                                             input.step.highlight.front()),
                 "the text promises an outline that is not drawn");
}

}  // namespace

// An empty flagText means a plain line; any other text is appended and raises the count of flags.
// Every line should go through here, or the count and the lines drift apart.
void addAuditLine(LessonAudit& audit, std::string line, std::string_view flagText) {
    if (!flagText.empty()) {
        line += core::format(" FLAG: {}", flagText);
        ++audit.flags;
    }
    // Escaped last, so the flag text is covered along with labels and tags taken from the screen.
    audit.lines.push_back(core::escapeControlCharacters(line));
}

// Equal words match, and so do two that differ only by one final s, in either order: "ship" and
// "ships" match, "city" and "cities" do not. Case matters, so callers compare words of the same
// case.
bool wordsMatch(std::string_view a, std::string_view b) {
    auto const plural = [](std::string_view one, std::string_view other) {
        return other.size() == one.size() + 1 && other.starts_with(one) && other.ends_with('s');
    };
    return a == b || plural(a, b) || plural(b, a);
}

// The checks share one Prepared and append to one result, so the order of the calls is the order
// of the lines. Each check adds its own flags, and none reads what another wrote.
LessonAudit auditLessonStep(LessonAuditInput const& input) {
    LessonAudit result;
    Prepared const prepared = audit::prepare(input);
    letLines(prepared, result);
    allowLines(prepared, result);
    chooserLines(prepared, result);
    audit::auditReferences(prepared, learn::textReferences(input.text), result);
    audit::auditShownTags(prepared, result);
    outlineLines(prepared, result);
    return result;
}

}  // namespace vastrel::client::classic
