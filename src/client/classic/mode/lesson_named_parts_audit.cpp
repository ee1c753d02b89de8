// The lesson step audit's "B" lines: for each thing the step's text names,
// what on screen it can mean and whether that is seen clearly; for each
// outlined and shown tag, how its areas look to the player.
#include "client/classic/mode/lesson_audit_parts.h"

#include "core/format.h"
#include "learn/design_words.h"
#include "learn/slug.h"
#include "learn/text_references.h"
#include "learn/ui_tags.h"
#include "learn/window_vocabulary.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace vastrel::client::classic {

// Judges whether a place on screen can be seen: its rectangle must be on screen, its centre in a
// clear zone of the outline, and the lesson panel must not cover too much of it. Both audits rest
// on this test. auditReferences turns each name in the text into candidate places through several
// matching passes, and one clearly seen candidate is enough. auditShownTags holds the step's own
// tags to a tighter panel limit, though areaFine may still accept a dimmed or covered area.
// Nothing is kept between calls: the inputs come ready in Prepared, and the findings go into the
// caller's LessonAudit.
Visibility describeVisibility(LessonAuditInput const& input, script::Rect const& rect, bool strict) {
    bool const shown = audit::onScreen(input, rect);
    // The zone is read at the centre alone, so a rectangle with dimmed edges still counts as clear
    // when its middle is.
    LockZone const zone = input.outline.zoneAt(audit::centre(rect));
    bool const clear = zone == LockZone::Usable || zone == LockZone::LookAt;
    float const fraction = audit::panelFraction(input, rect);
    // The loose limit, for things the text merely names: up to a quarter may lie under the panel.
    float threshold = 0.25f;
    if (strict) {
        float const panelArea = input.panel ? (input.panel->right - input.panel->left) *
                                                  (input.panel->bottom - input.panel->top)
                                            : 0;
        float const area = (rect.right - rect.left) * (rect.bottom - rect.top);
        // An area at least three times the panel's size may lose more of itself. With a 300 by 200
        // panel (60000), an area of 180000 or more is allowed 15%, a smaller one 5%. Without a
        // panel the panel area is 0, which also avoids relying on a missing rectangle.
        threshold = panelArea > 0 && area >= 3 * panelArea ? 0.15f : 0.05f;
    }
    // A covered centre counts as under the panel whatever the fraction is, so the percentage
    // printed may be below the threshold.
    bool const under = input.panel && (audit::inside(*input.panel, audit::centre(rect)) || fraction > threshold);
    Visibility seen;
    seen.text = shown ? "on screen" : "OFF SCREEN";
    seen.text += clear ? ", clear" : ", DIMMED";
    if (under) {
        seen.text += core::format(", UNDER THE PANEL ({:.0f}%)", fraction * 100);
    } else if (fraction > 0) {
        seen.text += core::format(", the panel over {:.0f}%", fraction * 100);
    }
    seen.seenClearly = shown && clear && !under;
    return seen;
}

namespace audit {
namespace {

// One place a reference may mean. The description is printed in the audit line, and two of the
// passes also use it as the key against duplicates.
struct Candidate {
    std::string description;
    script::Rect rect;
};

// Names of the lesson panel's own controls, in lower case because auditReference compares the
// lowered reference; these get no audit line.
constexpr std::array<std::string_view, 5> kPanelWords{"next", "back", "skip", "finish", "read more"};
// Words a reference may hold without the tag or its window having them. They excuse only the
// reference's words: a tag's own word must still be named by the reference.
constexpr std::array<std::string_view, 12> kFillerWords{"the", "its",  "a",   "an",    "window", "button",
                                                        "box", "list", "tab", "panel", "order",  "outlined"};

template <std::size_t N>
bool among(std::array<std::string_view, N> const& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

bool described(std::vector<Candidate> const& candidates, std::string_view description) {
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](Candidate const& c) { return c.description == description; });
}

bool listsMember(learn::UiTagFamily const& family, std::string_view member) {
    return std::find(family.names.begin(), family.names.end(), member) != family.names.end();
}

// A named tag that is the family's own or one of its members (strict).
bool familyNamed(Prepared const& prepared, learn::UiTagFamily const& family) {
    return std::any_of(prepared.named.begin(), prepared.named.end(), [&](std::string const& tag) {
        return tag == family.prefix || learn::findUiTag(tag, false) == &family;
    });
}

// Expects a lower-case singular; callers strip a final "s" first. The two names added here count
// besides those the learn library knows.
bool isDesignWord(std::string_view singular) {
    return learn::isDesignTypeWord(singular) || singular == "warship" || singular == "colony ship";
}

// The option names the reference may stand for: its slug, and for a design
// type in the plural also the slug of the singular, as the options are
// named.
std::vector<std::string> memberNames(std::string_view reference, std::string_view lower) {
    std::vector<std::string> names{learn::slug(reference)};
    if (lower.ends_with('s') && isDesignWord(lower.substr(0, lower.size() - 1))) {
        names.push_back(learn::slug(lower.substr(0, lower.size() - 1)));
    }
    return names;
}

// Tries the names in order, so the slug of the reference as written wins over its singular. The
// result is a view into `names`, not into the family, and must not outlive that vector; empty
// means no match.
std::string_view listedName(learn::UiTagFamily const& family, std::vector<std::string> const& names) {
    for (std::string const& name : names) {
        if (listsMember(family, name)) return name;
    }
    return {};
}

// A design type in the text means the design's type box only where the
// step has that box or one of its options in hand.
bool designWordAudited(Prepared const& prepared, std::vector<std::string> const& names, std::string_view lower) {
    // Just one final "s" is dropped, so "warships" is tested as "warship". A word that is no
    // design type passes straight through to the audit.
    std::string_view const singular = lower.ends_with('s') ? lower.substr(0, lower.size() - 1) : lower;
    if (!isDesignWord(singular)) return true;
    for (std::string const& tag : prepared.named) {
        if (tag == "create-design:type") return true;
        learn::UiTagFamily const* const family = learn::findUiTag(tag, false);
        if (family != nullptr && !listedName(*family, names).empty()) return true;
    }
    return false;
}

bool kindMatches(std::string_view kind, std::string_view tag) {
    std::string_view const rest = afterPrefix(tag);
    // A window's own "window:" tag is left out here, so the "right" and "list" kinds match parts
    // inside a window and not the window itself; "title" is the kind that takes such tags.
    bool const hasWindow = windowOfTag(tag).has_value() && !tag.starts_with("window:");
    if (kind == "column") return rest.find("column") != std::string_view::npos;
    if (kind == "right") return hasWindow && (rest == "topics" || rest == "details" || rest == "filters");
    if (kind == "title") return tag.starts_with("window:");
    if (kind == "list") {
        return hasWindow && (rest == "list" || rest.ends_with("list") || rest == "items" || rest == "areas" ||
                             rest == "ships" || rest == "queue" || rest == "projects" || rest == "messages" ||
                             rest == "available");
    }
    if (kind == "tabs") return learn::isWindowTab(tag) || tag == "panel:report-tabs" || tag == "help:tabs";
    return false;
}

bool phraseTagMatches(std::string_view wanted, std::string_view tag) {
    if (wanted.starts_with('*')) return kindMatches(wanted.substr(1), tag);
    // Just the star is cut and the colon stays, so "planets:*" matches "planets:close" but not a
    // tag beginning "planets-". The leading star of a kind is tested before this.
    if (wanted.ends_with(":*")) return tag.starts_with(wanted.substr(0, wanted.size() - 1));
    return wanted == tag;
}

void itemCandidates(Prepared const& prepared, std::string const& lower, std::vector<Candidate>& out) {
    for (script::UiItem const& item : prepared.input.items) {
        if (item.scope == "lesson") continue;
        if (item.text.starts_with("window:") || item.text.starts_with("note:") || item.text.starts_with("hint:"))
            continue;
        std::string const label = itemLabel(item.text);
        std::string const l = lowered(label);
        // Matches at word boundaries in both directions. The reference "colonize" fits a label
        // "Colonize all", and the reference "planets window" fits a label "Planets". The second
        // direction needs a label of four characters or more, so that a short one such as "Map"
        // does not claim every longer name starting with it.
        bool const matches = (l.size() >= 2 && (l == lower || l.starts_with(lower + " "))) ||
                             (l.size() >= 4 && lower.starts_with(l + " "));
        if (matches) out.push_back(Candidate{core::format("item \"{}\"", label), item.rect});
    }
}

void phraseCandidates(Prepared const& prepared, std::string const& lower, std::vector<Candidate>& out) {
    for (learn::AreaWord const& row : learn::areaWords()) {
        if (row.phrase != lower) continue;
        for (std::string_view const wanted : row.tags) {
            for (TagArea const& area : prepared.input.areas) {
                if (isLessonTag(area.tag) || isScrollPart(area.tag) || !onScreen(prepared.input, area.rect)) continue;
                if (!phraseTagMatches(wanted, area.tag)) continue;
                // The tag is the key here, so of several areas sharing one tag the first that is
                // on screen stands for them all.
                std::string description = "tag " + area.tag;
                if (!described(out, description)) out.push_back(Candidate{std::move(description), area.rect});
            }
        }
    }
}

void namedRowCandidates(Prepared const& prepared, std::string const& lower, std::vector<Candidate>& out) {
    // Only a name the step's own text does not hold came from a token,
    // which may stand for the row the game named.
    if (prepared.rawText.find(lower) != std::string::npos) return;
    for (TagArea const& area : prepared.input.areas) {
        // The row's own text is not compared with the reference: each ":named" area on screen is
        // taken as a possible meaning.
        if (area.tag.ends_with(":named") && onScreen(prepared.input, area.rect)) {
            out.push_back(Candidate{core::format("tag {} (the row named)", area.tag), area.rect});
        }
    }
}

bool familyCandidates(Prepared const& prepared, std::vector<std::string> const& names, std::vector<Candidate>& out) {
    // `out` already holds what earlier passes found, so the answer compares sizes rather than
    // testing for emptiness.
    std::size_t const before = out.size();
    for (learn::UiTagFamily const& family : learn::uiTagFamilies()) {
        std::string_view const member = listedName(family, names);
        if (member.empty() || !familyNamed(prepared, family)) continue;
        std::string const option = std::string(family.prefix) + ":" + std::string(member);
        for (TagArea const& area : prepared.input.areas) {
            if (area.tag == option) out.push_back(Candidate{"tag " + area.tag, area.rect});
        }
        // A family shown in a chooser can also be reached through the box carrying the bare
        // prefix, so that box counts even when the option itself has no area.
        if (!family.inChooser) continue;
        for (TagArea const& area : prepared.input.areas) {
            if (area.tag == family.prefix) {
                out.push_back(Candidate{core::format("tag {} (its chooser)", area.tag), area.rect});
            }
        }
    }
    return out.size() > before;
}

void tagWordCandidates(Prepared const& prepared, std::string_view reference, std::vector<Candidate>& out) {
    std::vector<std::string> const referenceWords = learn::textWords(reference);
    if (referenceWords.empty()) return;
    for (TagArea const& area : prepared.input.areas) {
        if (isLessonTag(area.tag) || isScrollPart(area.tag) || isFamilyMember(area.tag, true)) continue;
        std::vector<std::string> const tagWords = learn::textWords(afterPrefix(area.tag));
        // Needed because all_of is true for an empty list: a tag without words would otherwise
        // count as named by the reference.
        if (tagWords.empty()) continue;
        std::optional<std::string_view> const window = windowOfTag(area.tag);
        std::vector<std::string> const windowWords = window ? learn::textWords(*window) : std::vector<std::string>{};
        auto const matchesAny = [](std::vector<std::string> const& words, std::string_view word) {
            return std::any_of(words.begin(), words.end(), [&](std::string const& w) { return wordsMatch(w, word); });
        };
        // First direction: each word of the tag must occur in the reference. For "planets list", a
        // tag "planets:close" fails because "close" is not named.
        bool const tagWordsNamed = std::all_of(tagWords.begin(), tagWords.end(), [&](std::string const& word) {
            return matchesAny(referenceWords, word);
        });
        // Second direction: each word of the reference must be filler or come from the tag or its
        // window. In "planets list", "list" is filler and "planets" can come from the window's
        // name.
        bool const referenceWordsFit =
            std::all_of(referenceWords.begin(), referenceWords.end(), [&](std::string const& word) {
                return among(kFillerWords, word) || matchesAny(tagWords, word) || matchesAny(windowWords, word);
            });
        std::string description = "tag " + area.tag;
        if (tagWordsNamed && referenceWordsFit && !described(out, description)) {
            out.push_back(Candidate{std::move(description), area.rect});
        }
    }
}

// Whether the sentence before some mention of the reference asks the
// player to close it.
bool namedToBeClosed(Prepared const& prepared, std::string const& lower) {
    std::string const& text = prepared.loweredText;
    for (std::size_t at = text.find(lower); at != std::string::npos; at = text.find(lower, at + 1)) {
        // Finds where the mention's sentence begins. In "done. close the planets window" the
        // mention of "planets window" is at 16 and the full stop at 4, so the text tested is "
        // close the ". A mention at 0 has nothing before it, and the guards keep `at - 1` from
        // wrapping round.
        std::size_t const stop = text.find_last_of("\n.:", at == 0 ? 0 : at - 1);
        std::size_t const begin = stop == std::string::npos || at == 0 ? 0 : stop + 1;
        std::string_view const before = std::string_view(text).substr(begin, at - begin);
        // A substring test, so "closed" counts too; "closing" needs its own search because it
        // lacks the "e" of "close".
        if (before.find("close") != std::string_view::npos || before.find("closing") != std::string_view::npos)
            return true;
    }
    return false;
}

void auditReference(Prepared const& prepared, std::string const& reference, LessonAudit& result) {
    std::string const lower = lowered(reference);
    if (among(kPanelWords, lower)) return;
    std::vector<std::string> const names = memberNames(reference, lower);
    // A design word the step has no type box or option for is dropped silently: no line is written
    // and it is not counted as unmatched.
    if (!designWordAudited(prepared, names, lower)) return;
    std::vector<Candidate> candidates;
    itemCandidates(prepared, lower, candidates);
    phraseCandidates(prepared, lower, candidates);
    namedRowCandidates(prepared, lower, candidates);
    // Matching by words is the loosest pass, so it runs only when no option family gave a
    // candidate; finds of the three passes before do not prevent it.
    if (!familyCandidates(prepared, names, candidates)) tagWordCandidates(prepared, reference, candidates);
    if (candidates.empty()) {
        ++result.unmatched;
        addAuditLine(result, core::format("B ref \"{}\": not matched (check by hand)", reference));
        return;
    }
    // Comes after the empty check, so a name without candidates counts as unmatched even when the
    // text asks to close it. Visibility is not judged here, since the player is told to put the
    // thing away.
    if (namedToBeClosed(prepared, lower)) {
        addAuditLine(result, core::format("B ref \"{}\": named to be closed", reference));
        return;
    }
    std::string list;
    bool anySeen = false;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        Visibility const seen = describeVisibility(prepared.input, candidates[i].rect, false);
        // Each candidate is judged, including those past the three that are printed, so the
        // verdict may rest on one the line does not show.
        anySeen = anySeen || seen.seenClearly;
        if (i < 3) list += core::format("{}{} ({})", i == 0 ? "" : "; ", candidates[i].description, seen.text);
    }
    // Gives the total, not the remainder: five candidates print three descriptions and then "...
    // (5 matches)".
    if (candidates.size() >= 4) list += core::format("; ... ({} matches)", candidates.size());
    addAuditLine(result, core::format("B ref \"{}\": {}", reference, list),
                 anySeen ? std::string_view{} : std::string_view{"named by the text but not to be seen clearly"});
}

// Must accept the same zones as `clear` in describeVisibility, or the two would disagree about
// what is dimmed.
bool clearZone(LockZone zone) { return zone == LockZone::Usable || zone == LockZone::LookAt; }

// An area dimmed at its centre is still fine when one of its rows the step
// chooses stands out clear; one covered by a window is fine when the step
// lets the player close that window first.
bool areaFine(Prepared const& prepared, std::string_view tag, TagArea const& area, Visibility& seen) {
    if (seen.seenClearly) return true;
    LessonAuditInput const& input = prepared.input;
    script::Point const at = centre(area.rect);
    // Sampling is tried only for an area dimmed at its centre and at most 5% under the panel,
    // because a clear row says nothing about what the panel hides.
    if (!clearZone(input.outline.zoneAt(at)) && panelFraction(input, area.rect) <= 0.05f) {
        float const width = area.rect.right - area.rect.left;
        float const height = area.rect.bottom - area.rect.top;
        for (int row = 1; row <= 7; ++row) {
            for (int column = 1; column <= 3; ++column) {
                // Takes 21 points inside the area, at quarters of its width and eighths of its
                // height. An area 40 wide and 80 high is sampled 10, 20 and 30 across and 10 to 70
                // down, never on its border.
                script::Point const sample{area.rect.left + static_cast<float>(column) * width / 4,
                                           area.rect.top + static_cast<float>(row) * height / 8};
                if (clearZone(input.outline.zoneAt(sample))) {
                    seen.text += " (its options the step chooses are clear)";
                    return true;
                }
            }
        }
    }
    if (inAny(input.lock.freeAreas, at)) return false;
    WindowLock const* const covering = windowEntryAt(input.lock, at);
    // Closing the window that holds the target would take the target away too, so only a different
    // window in front can excuse it.
    if (covering == nullptr || windowOfTag(tag) == std::optional<std::string_view>(covering->slug)) return false;
    std::string const close = covering->slug + ":close";
    // The close button must have a recorded area and the step must let a click at its centre
    // through; otherwise the player could not uncover the target.
    bool const closable = std::any_of(input.areas.begin(), input.areas.end(), [&](TagArea const& other) {
        return other.tag == close && letThrough(input, centre(other.rect));
    });
    if (closable) seen.text += core::format(" (under {}, which the step lets the player close first)", covering->slug);
    return closable;
}

// A tag with no area on screen gets no line at all. With several areas, one that is fine clears
// the tag, while the printed text describes the first on screen, so a line may read as dimmed and
// still carry no problem.
void auditShownTag(Prepared const& prepared, std::string const& tag, LessonAudit& result) {
    LessonAuditInput const& input = prepared.input;
    if (isLessonTag(tag) || isFamilyMember(tag, false)) return;
    std::string first;
    bool any = false;
    bool fine = false;
    for (TagArea const& area : input.areas) {
        if (area.tag != tag || !onScreen(input, area.rect)) continue;
        Visibility seen = describeVisibility(input, area.rect, true);
        // Runs before the text is copied below, because areaFine may append its reason to
        // `seen.text`.
        fine = areaFine(prepared, tag, area, seen) || fine;
        if (!any) first = seen.text;
        any = true;
    }
    if (!any) return;
    bool const shown = std::find(input.step.show.begin(), input.step.show.end(), tag) != input.step.show.end();
    addAuditLine(result, core::format("B {} {}: {}", shown ? "shows" : "outlines", tag, first),
                 fine ? std::string_view{} : std::string_view{"a part of the step that is not to be seen clearly"});
}

}  // namespace

void auditReferences(Prepared const& prepared, std::vector<std::string> const& references, LessonAudit& audit) {
    for (std::string const& reference : references) auditReference(prepared, reference, audit);
}

// Outlined tags are written before shown ones; a tag in both lists is worded as "shows" each time,
// since auditShownTag looks it up in the show list.
void auditShownTags(Prepared const& prepared, LessonAudit& audit) {
    for (std::string const& tag : prepared.input.step.highlight) auditShownTag(prepared, tag, audit);
    for (std::string const& tag : prepared.input.step.show) auditShownTag(prepared, tag, audit);
}

}  // namespace audit
}  // namespace vastrel::client::classic
