from: tallis

Hack buoy-router and seawall,
click them on the map, then
hack salvage-atm and connect.
Take at least 2000.
