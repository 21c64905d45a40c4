from: tallis

crack ferry-office
decrypt ferry-office
connect ferry-office
download timetable-1998.txt

Slowly, carefully.
