#include "almanac/command_line.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>

#include "almanac/chart/chart_command.hpp"
#include "almanac/cli/options.hpp"
#include "almanac/cli/request_checks.hpp"
#include "almanac/cli/value_readers.hpp"
#include "almanac/events/events_command.hpp"
#include "almanac/fit/fit_command.hpp"
#include "almanac/highlights/highlights_command.hpp"
#include "almanac/messages/refusal.hpp"
#include "almanac/messages/spelling.hpp"
#include "almanac/plan/plan_command.hpp"
#include "almanac/radio/radio_command.hpp"
#include "almanac/red_spot/red_spot_options.hpp"
#include "almanac/table/table_command.hpp"
#include "almanac/time/iso_time.hpp"
#include "almanac/time/local_time.hpp"
#include "almanac/view/view_command.hpp"
#include "ephemeris/time_scales.hpp"

namespace jovian::almanac {

namespace {

constexpr const char* description =
    "Jupiter's central meridians, the Galilean satellites and their phenomena, as tables, event lists,\n"
    "calendars and charts. Times are Universal Time, or with --time-zone the zone's clocks. Instants:\n"
    "YYYY-MM-DD[THH:MM[:SS]] (UT, or the zone's time with --time-zone; the hour may have one digit, T9:30),\n"
    "with Z or an offset from UT such as +02:00 if wished; a time alone, 21:30, is today's on those\n"
    "clocks; now; today (its midnight); tonight (from the noon that begins the night to the next, the\n"
    "range's end too unless --to or --for says otherwise): before noon the night in progress until the\n"
    "morning comes (the Sun risen at --site; without it, 06:00), then the coming one. A time the zone's\n"
    "clocks skip is refused; of one they show twice the first is taken, and said. Durations: 90s, 10m,\n"
    "1.5h, 2d. Dates run from the year 0 to 9999, in the Julian calendar before 1582-10-15 and the\n"
    "Gregorian from then (as astronomers count), read and printed alike.";

// A command as the command line knows it: its name and summary (--help lists them in the order of
// almanacCommands), and what describes its options on its subcommand, giving what reads them into the
// request once the arguments are parsed (its checks, in its own folder).
struct CommandEntry {
  const char* name;
  const char* summary;
  std::function<std::function<Request(double now)>(CLI::App&)> describe;
};

Request rangeOf(const TypedOptions& given, double now, const std::string& firstOption,
                bool oneInstantWillDo = false);

// A command over a range (or, for a view, from an instant) with the options several share: its own
// described and checked after the range and the theory. Where one instant will do, the range may end
// where it begins when neither --to nor --for is given (a view; a plan's one night).
template <typename Describe, typename Check>
CommandEntry rangeCommand(const char* name, const char* summary, Describe describe, Check check,
                          const char* firstOption = "--from", bool oneInstantWillDo = false) {
  return {name, summary, [=](CLI::App& command) {
            auto typed = std::make_shared<TypedOptions>();
            describe(command, *typed);
            return [=](double now) {
              Request request = rangeOf(*typed, now, firstOption, oneInstantWillDo);
              check(*typed, request, now);
              return request;
            };
          }};
}

// The almanac's commands but red-spot (whose actions are commands of their own, described last): a new
// command is its folder and one line here.
std::vector<CommandEntry> almanacCommands() {
  return {
      rangeCommand("table", "One row for each step: the ephemeris, the satellites and their phenomena.",
                   describeTable, checkTable),
      rangeCommand("events", "Every phenomenon's start and end and every central-meridian passage.",
                   describeEvents, checkEvents),
      rangeCommand(
          "chart",
          "The moons chart: each satellite's x against time running down the page, to print or to view.",
          describeChart,
          [](const TypedOptions& typed, Request& request, double) { checkChart(typed, request); }),
      rangeCommand(
          "view",
          "Jupiter and its satellites at an instant, as the eyepiece shows them: a picture or a line.",
          describeView, checkView, "--at", true),
      rangeCommand("plan",
                   "A night planned for imaging: the window, the disk, the longitudes in view, the "
                   "phenomena, how long to capture.",
                   // from --from alone, one night (see checkPlan)
                   describePlan, checkPlan, "--from", true),
      {"fit",
       "An observed light curve of a mutual event fitted with the computed light: the O-C and the drop.",
       [](CLI::App& command) {
         auto typed = std::make_shared<FitOptions>();
         describeFit(command, *typed);
         return std::function<Request(double)>([typed](double) {
           Request request;
           request.command = Request::Command::fit;
           request.fit = checkFit(*typed);
           return request;
         });
       }},
      rangeCommand(
          "highlights",
          "The rare configurations' windows, night by night, the rarest first: shadows, no satellites, ...",
          describeHighlights, checkHighlights),
      {"radio",
       "Jupiter's decametric windows: when its turn and Io's place (or Ganymede's) favour its radio storms.",
       [](CLI::App& command) {
         auto typed = std::make_shared<TypedOptions>(), listed = std::make_shared<TypedOptions>();
         describeRadio(command, *typed);
         // Its action, the regions in use: no range.
         CLI::App* regions =
             command.add_subcommand("regions", "The emission regions in use, each box with its source.");
         describeRadioRegions(*regions, *listed);
         regions->allow_extras();
         return std::function<Request(double)>([typed, listed, regions](double now) {
           Request request;
           if (regions->parsed()) {
             checkRadioRegions(*listed, request);
             return request;
           }
           if (typed->from.empty())
             throw Refusal("--from is needed: where the range begins (radio regions lists the boxes)");
           request = rangeOf(*typed, now, "--from");
           checkRadio(*typed, request);
           return request;
         });
       }},
  };
}

// The commands and their options, each command with options of its own.
struct Commands {
  struct Described {
    CLI::App* command;
    std::function<Request(double now)> request;
  };
  CLI::App app{description, "jovian-almanac"};
  std::vector<Described> commands;
  RedSpotOptions redSpot;

  // Only the command asked for has its options described (a run starts sooner: the almanac's options
  // are some hundreds); help, the version and a refusal of a word that names no command need none.
  explicit Commands(const std::vector<std::string>& arguments) {
    app.set_version_flag("--version", "jovian-almanac " JOVIAN_VERSION);
    app.require_subcommand(1);
    const std::vector<CommandEntry> entries = almanacCommands();
    const auto asked = std::find_if(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end(),
                                    [](const std::string& word) { return word.rfind('-', 0) != 0; });
    for (const CommandEntry& entry : entries) {
      CLI::App* command = app.add_subcommand(entry.name, entry.summary);
      const bool described = asked != arguments.end() && *asked == entry.name;
      commands.push_back({command, described ? entry.describe(*command) : nullptr});
    }
    for (const Described& c : commands) c.command->allow_extras();
    redSpot.describe(app);
  }
  const Described* parsedCommand() const {
    for (const Described& c : commands) {
      if (c.command->parsed()) return &c;
    }
    return nullptr;
  }
  // The command parsed, or the action of it that was (radio regions).
  CLI::App* parsed() const {
    const Described* command = parsedCommand();
    if (command == nullptr) return redSpot.parsed();
    for (CLI::App* action : command->command->get_subcommands([](const CLI::App*) { return true; })) {
      if (action->parsed()) return action;
    }
    return command->command;
  }
  // Every command's name, as a refusal lists them: "table, events, ... or red-spot".
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const Described& c : commands) all.push_back(c.command->get_name());
    all.emplace_back("red-spot");
    return all;
  }
};

// Names in a list: "a, b or c".
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return text;
}

// A command as it is typed: an action with the command it belongs to ("red-spot add").
std::string typedName(const CLI::App& command) {
  const CLI::App* parent = command.get_parent();
  return parent != nullptr && parent->get_parent() != nullptr ? parent->get_name() + " " + command.get_name()
                                                              : command.get_name();
}

// An argument that looks like an option the command does not have, refused with the nearest it has: so
// that --form is told as a misspelling, not as --from missing.
void refuseUnknownOptions(const CLI::App& command, const std::vector<std::string>& arguments) {
  std::vector<std::string> names{"--help"};
  for (const CLI::Option* option : command.get_options()) {
    for (const auto& name : option->get_lnames()) names.push_back("--" + name);
  }
  for (const auto& argument : arguments) {
    if (argument.rfind("--", 0) != 0) continue;
    const std::string name = argument.substr(0, argument.find('='));
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    throw Refusal(inQuotes(name) + " is not an option of " + typedName(command) +
                  didYouMean(nearestNames(name, names)) + " (see " + typedName(command) + " --help)");
  }
}

// A parse that failed: help or version asked for, or the refusal that says what is wrong.
HelpText helpOrRefusal(const Commands& commands, const CLI::ParseError& error,
                       const std::vector<std::string>& arguments) {
  if (error.get_exit_code() == 0) {
    // --help or --version: CLI11 prints them through its own formatter.
    std::ostringstream out, err;
    commands.app.exit(error, out, err);
    return {out.str()};
  }
  if (commands.parsed() == nullptr) {
    const std::vector<std::string> names = commands.names();
    if (arguments.size() > 1 && !arguments[1].empty() && arguments[1][0] != '-') {
      throw Refusal(inQuotes(arguments[1]) + " is not a command: " + listed(names) +
                    didYouMean(nearestNames(arguments[1], names)));
    }
    throw Refusal("a command is needed: " + listed(names) + " (see --help)");
  }
  refuseUnknownOptions(*commands.parsed(), arguments);
  throw Refusal(withControlsEscaped(error.what()));
}

// A word after a command with actions that is neither an option nor one of them, refused with the nearest
// ("regons": regions).
void refuseUnknownAction(const CLI::App& command) {
  std::vector<std::string> actions;
  for (const CLI::App* action : command.get_subcommands([](const CLI::App*) { return true; }))
    actions.push_back(action->get_name());
  if (actions.empty()) return;
  for (const auto& extra : command.remaining()) {
    if (extra.rfind('-', 0) == 0) continue;
    throw Refusal(inQuotes(extra) + " is not an action of " + typedName(command) + ": " + listed(actions) +
                  didYouMean(nearestNames(extra, actions)) + " (see " + typedName(command) + " --help)");
  }
}

// Arguments that belong to no option, named in the order they were typed.
void refuseExtras(const CLI::App& command) {
  const auto extras = command.remaining();
  if (extras.empty()) return;
  std::string named;
  for (const auto& extra : extras) {
    if (!named.empty()) named += ' ';
    named += inQuotes(extra);
  }
  throw Refusal("not expected: " + named + " (see " + typedName(command) + " --help)");
}

// The range and the theory every command shares; with --time-zone, dates and times without an offset are
// on the zone's clocks. The first instant is that of `firstOption` (--from, or the view's --at).
Request rangeOf(const TypedOptions& given, double now, const std::string& firstOption,
                bool oneInstantWillDo) {
  Request request;
  if (given.timeZoneOption != nullptr && given.timeZoneOption->count() > 0)
    request.timeZone = TimeZone::named(given.timeZone);
  InstantContext context(now, request.timeZone ? &*request.timeZone : nullptr, &request.notes);
  if (given.siteOption != nullptr && given.siteOption->count() > 0) context.site = readSite(given.site);
  request.from = readInstant(firstOption, given.from, context);
  const bool lengthGiven =
      given.forOption->count() > 0 || (given.toOption != nullptr && given.toOption->count() > 0);
  request.to = oneInstantWillDo && !lengthGiven ? request.from : lastInstantOf(given, request.from, context);
  if (!(request.to <= lastWritableJulianDay)) {
    throw Refusal("the range " + inQuotes(given.from) + " .. " +
                  inQuotes(given.to.empty() ? given.duration : given.to) +
                  " ends after the year 9999: the almanac's dates run from the year 0 to 9999");
  }
  request.format = given.format == "csv"    ? Format::csv
                   : given.format == "json" ? Format::json
                   : given.format == "ics"  ? Format::ics
                                            : Format::text;
  request.theory = given.theory == "low"    ? events::Theory::low
                   : given.theory == "l1.2" ? events::Theory::l12
                                            : events::Theory::precise;
  if (events::isPrecise(request.theory) &&
      (request.from < ephemeris::firstValidJulianDay || request.to > ephemeris::lastValidJulianDay)) {
    throw Refusal("the precise theory holds from 1900 to 2100: the range " + inQuotes(given.from) + " .. " +
                  inQuotes(given.to.empty() ? given.duration : given.to) +
                  " is outside it (--theory low reaches the years 0 to 9999)");
  }
  return request;
}

}  // namespace

std::variant<Request, HelpText> readCommandLine(const std::vector<std::string>& arguments, double now) {
  Commands commands(arguments);
  std::vector<const char*> argv;
  argv.reserve(arguments.size());
  for (const auto& argument : arguments) argv.push_back(argument.c_str());
  try {
    commands.app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& error) {
    return helpOrRefusal(commands, error, arguments);
  }
  const CLI::App* command = commands.parsed();
  refuseUnknownOptions(*command, arguments);
  if (command == commands.redSpot.parsed()) {
    commands.redSpot.refuseUnknownAction();
  } else {
    refuseUnknownAction(*command);
  }
  refuseExtras(*command);
  if (command == commands.redSpot.parsed()) {
    Request request;
    request.command = Request::Command::redSpot;
    request.redSpotCommand = commands.redSpot.request(now);
    return request;
  }
  return commands.parsedCommand()->request(now);
}

}  // namespace jovian::almanac
