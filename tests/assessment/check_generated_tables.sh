#!/bin/sh
# The generated tables are what their tools make from the reference files, so a
# table edited by hand, or a tool changed without running it, shows here.
# Usage: check_generated_tables.sh SOURCE_DIR REFERENCE_DIR (skips without the reference files)
source_dir=$1
reference=$2
if [ ! -s "$reference/usda-sr28-foods.tsv" ] || [ ! -s "$reference/who2007-bmi-for-age.tsv" ]; then
    echo "no reference files in $reference: nothing to compare"
    exit 77
fi
status=0
for pair in make_food_table.py:food_table.cpp make_growth_tables.py:growth_tables.cpp; do
    tool=${pair%%:*}
    table=${pair#*:}
    if ! python3 "$source_dir/tools/$tool" "$reference" | cmp -s - "$source_dir/src/assessment/$table"; then
        echo "src/assessment/$table is not what tools/$tool makes from $reference"
        status=1
    fi
done
exit $status
