# Reads "Piano alimentare" as a screen reader does, through the accessibility
# bus: opened for a development by its button, its targets, search and tables
# found by name, "Proponi" pressed, and the plan read from its table.
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from screen_reader import develop_subject, find, press, walk, window_named  # noqa: E402

main = window_named("Nutrivo", least_children=10)
develop_subject(main)
press(find(main, pyatspi.ROLE_PUSH_BUTTON, "Piano alimentare..."))

window = window_named("Piano alimentare", least_children=3)
failures = []
named = {(node.name.rstrip(":"), node.getRole()) for node in walk(window) if node.name}
for name, role in (("Energia", pyatspi.ROLE_SPIN_BUTTON), ("Proteine", pyatspi.ROLE_SPIN_BUTTON),
                   ("Grassi", pyatspi.ROLE_SPIN_BUTTON), ("Cerca", pyatspi.ROLE_TEXT),
                   ("Alimenti trovati", pyatspi.ROLE_LIST),
                   ("Piano alimentare", pyatspi.ROLE_TABLE), ("Totali", pyatspi.ROLE_TABLE),
                   ("Nota per il soggetto", pyatspi.ROLE_TEXT),
                   ("Proponi", pyatspi.ROLE_PUSH_BUTTON),
                   ("Salva nell'archivio", pyatspi.ROLE_PUSH_BUTTON),
                   ("Salva come PDF...", pyatspi.ROLE_PUSH_BUTTON)):
    if (name, role) not in named:
        failures.append(f"no {role} named {name!r}")

press(find(window, pyatspi.ROLE_PUSH_BUTTON, "Proponi"))
table = next((n for n in walk(window)
              if n.getRole() == pyatspi.ROLE_TABLE and n.name == "Piano alimentare"), None)
foods = []
for _ in range(150):
    if table is None:
        break
    cells = table.queryTable()
    foods = [cells.getAccessibleAt(row, 1).name for row in range(cells.nRows)]
    if foods:
        break
    time.sleep(0.1)
if "Pasta di semola" not in foods:
    failures.append(f"the proposed plan is not read: {foods}")

print(f"{len(named)} named controls, {len(foods)} foods read")
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
